/*
 * Turns a component class into a TypeInfo holding its fields, named ops, frame step flags and
 * factory. build_type_info starts from the base's entries, then lets T::describe add more through
 * a TypeBuilder, which writes straight into that TypeInfo. VELTRANE_REGISTER keeps the result in a
 * function-local static, so asking for a class first builds its base, whatever order the static
 * initializers run in.
 */
#pragma once
// Building the reflection of a component class. Include this in the class's .cpp only:
//
//   void GameStat::describe(TypeBuilder<GameStat>& t) {
//       t.field("FailReason", &GameStat::FailReason).op("MyFun", &GameStat::MyFun);
//   }
//   VELTRANE_REGISTER(GameStat)
#include "engine/core/FieldOps.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

#include <type_traits>

namespace veltrane {

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class C> TypeBuilder& field(const char* name, F C::*member) {
        // C may be a base of T, because a pointer to an inherited member carries the type of the
        // class that declares it.
        static_assert(std::is_base_of_v<C, T>);
        // The accessor casts without a check, so it must be given an object of T or of a class
        // derived from it. The type description stored beside it tells what the void* points to.
        info_.fields.push_back({name, &type_desc<F>(), [member](Behaviour& b) -> void* {
                                    return &(static_cast<T&>(b).*member);
                                }});
        return *this;
    }

    // A process-wide value; its value now is the one a new process starts with.
    template <class F> TypeBuilder& static_field(const char* name, F* address) {
        info_.statics.push_back({name, &type_desc<F>(), address, std::make_shared<F>(*address)});
        return *this;
    }

    template <class C> TypeBuilder& op(const char* name, void (C::*fn)()) {
        return add_op(name, OpArgKind::None,
                      [fn](Behaviour& b, const OpArg&) { (static_cast<T&>(b).*fn)(); });
    }
    template <class C> TypeBuilder& op(const char* name, void (C::*fn)(int)) {
        // std::get throws if the argument holds another type, so callers must pass what the
        // recorded kind asks for.
        return add_op(name, OpArgKind::Int, [fn](Behaviour& b, const OpArg& a) {
            (static_cast<T&>(b).*fn)(std::get<int>(a));
        });
    }
    template <class C> TypeBuilder& op(const char* name, void (C::*fn)(float)) {
        return add_op(name, OpArgKind::Float, [fn](Behaviour& b, const OpArg& a) {
            (static_cast<T&>(b).*fn)(std::get<float>(a));
        });
    }
    template <class C> TypeBuilder& op(const char* name, void (C::*fn)(bool)) {
        return add_op(name, OpArgKind::Bool, [fn](Behaviour& b, const OpArg& a) {
            (static_cast<T&>(b).*fn)(std::get<bool>(a));
        });
    }
    template <class C> TypeBuilder& op(const char* name, void (C::*fn)(const std::string&)) {
        return add_op(name, OpArgKind::String, [fn](Behaviour& b, const OpArg& a) {
            (static_cast<T&>(b).*fn)(std::get<std::string>(a));
        });
    }

    // Classes with a lower order run their frame steps first.
    TypeBuilder& execution_order(int order) {
        info_.execution_order = order;
        return *this;
    }

private:
    TypeBuilder& add_op(const char* name, OpArgKind kind,
                        std::function<void(Behaviour&, const OpArg&)> call) {
        // Assignment by name lets a derived class replace an inherited op, while field() appends
        // and would leave two entries.
        info_.ops[name] = OpInfo{name, kind, std::move(call)};
        return *this;
    }

    TypeInfo& info_;
};

template <class T> TypeInfo build_type_info(const char* name) {
    TypeInfo t;
    const TypeInfo& base = T::Base::static_type();
    t.name = name;
    t.base = &base;
    // Inherited fields come first in the list. The base's statics are not copied and stay with the
    // base.
    t.fields = base.fields;
    t.ops = base.ops;
    t.execution_order = base.execution_order;
    // For other classes `new T()` would not compile, so create stays unset and
    // SceneObject::add_component returns null for them.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.create = []() -> Behaviour* { return new T(); };
    // &T::update keeps the type void (Behaviour::*)() until some class overrides it; an override
    // in X makes it void (X::*)(), which sets the flag.
    t.has_update = base.has_update || !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
    t.has_fixed_update =
        base.has_fixed_update || !std::is_same_v<decltype(&T::fixed_update), void (Behaviour::*)()>;
    t.has_late_update =
        base.has_late_update || !std::is_same_v<decltype(&T::late_update), void (Behaviour::*)()>;
    t.has_on_gui = base.has_on_gui || !std::is_same_v<decltype(&T::on_gui), void (Behaviour::*)()>;
    TypeBuilder<T> builder(t);
    // describe is optional. One inherited from a base takes that base's TypeBuilder, does not
    // match here, and so does not add the copied fields again.
    if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) T::describe(builder);
    return t;
}

struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& t) { TypeInfo::register_type(t); }
};

} // namespace veltrane

// Use once per class, in a .cpp, since it defines static_type. The class name is pasted into a
// variable name, so it must be a plain identifier without a namespace.
#define VELTRANE_REGISTER(Class)                                                                   \
    const ::veltrane::TypeInfo& Class::static_type() {                                             \
        static const ::veltrane::TypeInfo info = ::veltrane::build_type_info<Class>(#Class);       \
        return info;                                                                               \
    }                                                                                              \
    static const ::veltrane::TypeRegistrar veltrane_registrar_##Class(Class::static_type());
