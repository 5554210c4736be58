/*
 * Compiles a vertex and a fragment shader, links them into one GL program and sends it uniforms by
 * name. build has to succeed first and use has to come before set, because glUniform writes to
 * whichever program is current, not to the object the call was made on. Each name is looked up in
 * GL once and its location kept in a map.
 */
#include "app/desktop/GlShader.h"

#include <glm/gtc/type_ptr.hpp>

namespace veltrane::desktop {

// The GL context has to be current here; a zero program_ means none was created.
GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

static GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool GlShader::build(const char* vertex_source, const char* fragment_source, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // GL keeps shaders alive while they are attached, so this frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        return false;
    }
    return true;
}

GLint GlShader::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint l = glGetUniformLocation(program_, name);
    // A name the program lacks gives -1, which is cached too; glUniform ignores -1, so setting
    // such a uniform does nothing.
    locations_.emplace(name, l);
    return l;
}

void GlShader::set(const char* name, float v) {
    glUniform1f(location(name), v);
}
void GlShader::set(const char* name, int v) {
    glUniform1i(location(name), v);
}
void GlShader::set(const char* name, Vec2 v) {
    glUniform2fv(location(name), 1, glm::value_ptr(v));
}
void GlShader::set(const char* name, Vec3 v) {
    glUniform3fv(location(name), 1, glm::value_ptr(v));
}
void GlShader::set(const char* name, Vec4 v) {
    glUniform4fv(location(name), 1, glm::value_ptr(v));
}
void GlShader::set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace veltrane::desktop
