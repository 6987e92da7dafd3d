#pragma once
// The common base object and the type information of classes.
//
// A class declares its registered name and parent once, first thing in its body:
//
//     class TExemple : public TObjetInterfacable
//     {
//         VW_CLASS(TExemple, TObjetInterfacable)
//     public:
//         ...
//     };
//
// That gives the class reference (TClass, used by the meta-information registry and for
// re-creation by name), ClassName and InheritsFrom. Objects are made with NewObject<T>(...)
// (which runs AfterConstruction, as the original's constructors do) and destroyed with
// FreeObject (which runs BeforeDestruction and its guards) or, for counted objects, by their
// last Release.
#include <QString>
#include <type_traits>
#include <utility>

class TObject;

struct TClassInfo
{
    const char*       Nom;
    const TClassInfo* Parent;
    TObject* (*Creer)();   // default construction + AfterConstruction; nullptr when not possible
};
using TClass = const TClassInfo*;

template <typename T>
TObject* CreerParDefaut();

class TObject
{
public:
    // What VW_CLASS of a descendant finds as its nearest declared class and direct base.
    using VwClasseDeclaree = TObject;
    using VwBaseDirecte = TObject;

    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }
    QString ClassName() const { return QString::fromLatin1(ClassType()->Nom); }
    bool InheritsFrom(TClass AClasse) const;
    static bool ClasseHeriteDe(TClass AClasse, TClass AAncetre);

    virtual void AfterConstruction() {}
    // Returns false to refuse the destruction (a life-cycle guard tripped): the object is kept.
    virtual bool BeforeDestruction() { return true; }
};

// Destroys an object the way the original's Free does: nil is ignored.
void FreeObject(TObject* AObj);

template <typename T>
void FreeAndNil(T*& AObj)
{
    T* p = std::exchange(AObj, nullptr);
    FreeObject(p);
}

template <typename T, typename... A>
T* NewObject(A&&... AArgs)
{
    T* p = new T(std::forward<A>(AArgs)...);
    p->AfterConstruction();
    return p;
}

template <typename T>
TObject* CreerParDefaut()
{
    return NewObject<T>();
}

template <typename T>
constexpr auto CreateurDe()
{
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        return &CreerParDefaut<T>;
    else
        return static_cast<TObject* (*)()>(nullptr);
}

// Deleter for std::unique_ptr of objects that must go through FreeObject.
struct FreeObjectDeleter
{
    void operator()(TObject* p) const { FreeObject(p); }
};

// First in the body of an undeclared intermediate base (a template over a declared class): it is
// not registered, but descendants take it as their direct base (`inherited`) and name its
// nearest declared ancestor in VW_CLASS.
#define VW_CLASSE_INTERMEDIAIRE(Name)                                                      \
public:                                                                                    \
    using VwBaseDirecte [[maybe_unused]] = Name;                                           \
                                                                                           \
private:

// Checked by the compiler: Name must be the class being declared and ParentClass its nearest
// base that is itself declared (a wrong or skipped parent would make InheritsFrom answer
// false). `inherited` is the direct base, so that `inherited(...)` initialises it and
// `using inherited::inherited;` takes its constructors.
#define VW_CLASS(Name, ParentClass)                                                        \
public:                                                                                    \
    using inherited [[maybe_unused]] = typename Name::VwBaseDirecte;                       \
    using VwParentTrouve [[maybe_unused]] = typename Name::VwClasseDeclaree;               \
    using VwClasseDeclaree [[maybe_unused]] = Name;                                        \
    using VwBaseDirecte [[maybe_unused]] = Name;                                           \
    static TClass StaticClass()                                                            \
    {                                                                                      \
        static_assert(std::is_same_v<VwParentTrouve, ParentClass>,                         \
                      "VW_CLASS(" #Name ", " #ParentClass "): " #ParentClass               \
                      " is not the nearest declared base class of " #Name);                \
        static const TClassInfo info{#Name, ParentClass::StaticClass(), CreateurDe<Name>()}; \
        return &info;                                                                      \
    }                                                                                      \
    TClass ClassType() const override                                                      \
    {                                                                                      \
        static_assert(std::is_same_v<Name, std::remove_cvref_t<decltype(*this)>>,          \
                      "VW_CLASS(" #Name ", ...) is not written in the body of " #Name);    \
        return StaticClass();                                                              \
    }                                                                                      \
                                                                                           \
private:
