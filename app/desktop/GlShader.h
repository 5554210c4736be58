#pragma once
// A linked GL program with cached uniform locations.
#include "engine/math/Math.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace veltrane::desktop {

class GlShader {
public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader();

    // False with `error` set when a stage does not compile or the program does not link.
    bool build(const char* vertex_source, const char* fragment_source, std::string& error);
    void use() const { glUseProgram(program_); }

    void set(const char* name, float v);
    void set(const char* name, int v);
    void set(const char* name, Vec2 v);
    void set(const char* name, Vec3 v);
    void set(const char* name, Vec4 v);
    void set(const char* name, const Mat4& m);

private:
    GLint location(const char* name);
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace veltrane::desktop
