#pragma once
// Block allocators: fixed-size elements handed out from blocks that grow by half
// each time, with a recycling list; and on top of it an allocator of object instances of one
// class, whose memory never goes to the general memory manager one object at a time.
#include "core/Object.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

// The header at the start of every block, followed directly by the block's elements.
struct TypeBlocMemoire
{
    void*            Adresse;         // first element
    int32_t          NbElems;
    TypeBlocMemoire* BlocPrecedent;   // the block allocated before
};
using TypePtrBlocMemoire = TypeBlocMemoire*;

class TAllocateurParBloc : public TObject
{
    VW_CLASS(TAllocateurParBloc, TObject)
public:
    // The size is rounded up to a multiple of 8; nothing is allocated yet.
    TAllocateurParBloc(int32_t ATailleElement, int32_t ANbElementsPremierBloc);
    ~TAllocateurParBloc() override;

    // An element: the last one given back, else the next one of the current block (a new
    // block, half as large again as the previous one, when it is used up). Its owner slot, when
    // there is one, names this allocator.
    void* AllouerElement();
    // Pushes the element on the recycling list (its owner slot cleared).
    void RecyclerElement(void* AElement);
    // Adds ANbOctets to the element size (total rounded up to 8); returns the previous size,
    // the offset of the added bytes. Only before the first allocation.
    int32_t ReserverOctets(int32_t ANbOctets);
    // Frees every block, newest first; the next block has the first block's size again.
    virtual void Clear();

    // Elements handed out and not given back.
    int32_t Count() const { return FNbElemsAlloues; }
    int32_t TailleBloc() const { return FTailleBloc; }
    int32_t OffsetOwner() const { return FOffsetOwner; }
    int32_t NbElementsProchaineAlloc() const { return FNbElementsProchaineAlloc; }
    TypePtrBlocMemoire DernierBloc() const { return FDernierBloc; }

    // The allocator named in an element's owner slot (nil once the element was given back).
    static TAllocateurParBloc* Proprietaire(const void* AElement, int32_t AOffsetOwner);

protected:
    // Reserves an 8-byte owner slot at the end of the element.
    void ReserverSlotProprietaire();
    static TAllocateurParBloc*& SlotProprietaire(void* AElement, int32_t AOffsetOwner)
    {
        return *reinterpret_cast<TAllocateurParBloc**>(static_cast<char*>(AElement) + AOffsetOwner);
    }

    TypePtrBlocMemoire FDernierBloc = nullptr;
    int32_t FNbElemsAlloues = 0;
    int32_t FTailleBloc;
    int32_t FOffsetOwner = 0;               // 0: elements have no owner slot
    int32_t FNbElementsProchaineAlloc;
    int32_t FNbElemsAvantNouvelleAlloc = 0;
    void*   FAddrRecyclage = nullptr;       // linked through the first 8 bytes of each element
    char*   FAddrElementLibre = nullptr;
};

// Base of the classes whose instances TAllocateurRawObjects makes. Their memory never goes to
// the general memory manager: FreeObject and the last Release give the element back through the
// allocator named in its owner slot. Instances made by NewObject carry the same slot, naming the
// general heap.
struct TAlloueParBloc
{
    static void* operator new(std::size_t ATaille);
    static void operator delete(void* AObjet, std::size_t ATaille) noexcept;
    // Where the owner slot of an instance of ATaille bytes lies: at the end, 8-aligned.
    static constexpr int32_t OffsetSlot(std::size_t ATaille) { return int32_t((std::max<std::size_t>(ATaille, 8) + 7) / 8 * 8); }
};

// Instances of one class in blocks. The class's default constructor runs on allocation (C++
// needs it to set up the object), followed by AfterConstruction for classes of TObject;
// DetruireObjet runs its destructor in place (after BeforeDestruction for classes of TObject
// when a destructor is asked for) and gives the element back.
class TAllocateurRawObjects : public TAllocateurParBloc
{
    VW_CLASS(TAllocateurRawObjects, TAllocateurParBloc)
public:
    template <typename T>
    static TAllocateurRawObjects* Creer(int32_t ANbElementsPremierBloc, bool ADestructeurNecessaire)
    {
        static_assert(std::is_default_constructible_v<T>);
        // FreeObject on such an object must give its element back, not delete block memory.
        static_assert(!std::is_base_of_v<TObject, T> || std::is_base_of_v<TAlloueParBloc, T>,
                      "a class of TObject made in blocks derives from TAlloueParBloc");
        static_assert(!std::is_base_of_v<TAlloueParBloc, T> || std::has_virtual_destructor_v<T>);
        TClass classe = nullptr;
        TVersObjet versObjet = nullptr;
        if constexpr (std::is_base_of_v<TObject, T>) {
            classe = T::StaticClass();
            versObjet = [](void* p) -> TObject* { return static_cast<T*>(p); };
        }
        return NewObject<TAllocateurRawObjects>(
            classe, int32_t(sizeof(T)), int32_t(alignof(T)), ANbElementsPremierBloc, ADestructeurNecessaire,
            !std::is_trivially_destructible_v<T>, [](void* p) -> void* { return ::new (p) T(); },
            [](void* p) { static_cast<T*>(p)->~T(); }, versObjet);
    }

    using TConstructeur = void* (*)(void*);
    using TDestructeur = void (*)(void*);
    using TVersObjet = TObject* (*)(void*);
    TAllocateurRawObjects(TClass AClasse, int32_t ATaille, int32_t AAlignement, int32_t ANbElementsPremierBloc,
                          bool ADestructeurNecessaire, bool ACleanupNecessaire, TConstructeur AConstruire,
                          TDestructeur ADetruire, TVersObjet AVersObjet);
    ~TAllocateurRawObjects() override;

    virtual void DetruireObjet(void* AObjet);
    virtual void* AllouerObjet();
    // Destroys every object still handed out, newest block first.
    void DetruireTousLesObjets();
    // With objects out that need a destructor or clean-up: DetruireTousLesObjets first.
    void Clear() override;

    TClass Classe() const { return FClass; }
    bool DestructeurNecessaire() const { return FDestructeurNecessaire; }
    bool CleanupNecessaire() const { return FCleanupNecessaire; }

private:
    bool Detruire(void* AObjet);

    TClass FClass;
    bool   FDestructeurNecessaire;
    bool   FCleanupNecessaire;   // the class has fields that need finalisation
    TConstructeur FConstruire;
    TDestructeur  FDetruire;
    TVersObjet    FVersObjet;    // nil for classes that are not TObject's
};
