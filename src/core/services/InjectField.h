#pragma once
// Declaring the fields that field injection fills.
//
// C++ has no reflection, so a class that takes injected services lists its fields in one override
// instead of marking them:
//
//   class HintButton : public engine::Component, public tavik::IInjectable {
//   protected:
//       void DeclareInjectFields(InjectTable& t) override {
//           IInjectable::DeclareInjectFields(t);       // or the direct base's, if it declares any
//           t.Add(&_resourcesService);                 // filled for this class and its subclasses
//           t.AddPrivate<HintButton>(&_hintsService);  // filled only when the object IS a HintButton
//       }
//   private:
//       ResourcesService* _resourcesService = nullptr;
//       HintsService* _hintsService = nullptr;
//   };
//   ...
//   InjectService::BindFields(this);   // in Awake/Start, or just before the services are needed
//
// Not from a constructor: during construction the object is not yet of its final class, so the
// subclasses' declarations would not run.
//
// Each entry is keyed by the field's declared type (exact type, see InjectService). A field can be
// a raw pointer `T*` or a checked reference `engine::Ref<T>` (T an engine object).
//
// Visibility of fields declared on a base class. Filling walks the fields of the object's run-time
// class plus the non-private fields of its bases; a base's private marked field is not filled when
// the object is of a subclass. Here that maps to the two ways of declaring:
//   Add(&field)                 the field is visible to subclasses (a public or protected field):
//                               filled whatever the run-time class, as long as the declaring
//                               class's DeclareInjectFields runs (subclasses call the base first).
//   AddPrivate<Declaring>(&f)   a private field of `Declaring`: filled only when the object's
//                               run-time class is exactly `Declaring`.
// A field that no DeclareInjectFields lists is never touched.
#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace tavik {

// One declared injectable field: the declared type and how to store an object into it.
class InjectField {
public:
    using Setter = void (*)(void* field, void* object);

    InjectField(std::type_index type, void* field, Setter setter)
        : _type(type), _field(field), _setter(setter) {}

    std::type_index Type() const { return _type; }
    // `object` must be of exactly Type() (it comes from the binding of that type).
    void Set(void* object) const { _setter(_field, object); }

private:
    std::type_index _type;
    void* _field;
    Setter _setter;
};

// The list a class fills in DeclareInjectFields. Lives for one BindFields call.
class InjectTable {
public:
    explicit InjectTable(const std::type_info& runtimeType) : _runtimeType(runtimeType) {}

    template <typename T>
    void Add(T** field) {
        if (field) _fields.emplace_back(std::type_index(typeid(T)), field, &SetRaw<T>);
    }
    template <typename T>
    void Add(engine::Ref<T>* field) {
        if (field) _fields.emplace_back(std::type_index(typeid(T)), field, &SetRef<T>);
    }
    // A private field of `Declaring`: listed only when the object is exactly a `Declaring`.
    template <typename Declaring, typename Field>
    void AddPrivate(Field* field) {
        if (std::type_index(typeid(Declaring)) == _runtimeType) Add(field);
    }

    const std::vector<InjectField>& Fields() const { return _fields; }
    std::type_index RuntimeType() const { return _runtimeType; }
    void Clear() { _fields.clear(); }

private:
    template <typename T>
    static void SetRaw(void* field, void* object) {
        *static_cast<T**>(field) = static_cast<T*>(object);
    }
    template <typename T>
    static void SetRef(void* field, void* object) {
        *static_cast<engine::Ref<T>*>(field) = engine::Ref<T>(static_cast<T*>(object));
    }

    std::type_index _runtimeType;
    std::vector<InjectField> _fields;
};

// Implemented by every component or configuration object that takes injected fields.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    // Lists the injectable fields. Overrides call their base class's version first.
    virtual void DeclareInjectFields(InjectTable& table) { (void)table; }
};

}  // namespace tavik
