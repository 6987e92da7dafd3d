#pragma once
// Links, in the meta-information registry, between a class (a typed parameter or typed array
// class) and the type of the values it carries, both ways, attached as extensions:
// - on the class's description, a counted reference to the type's description;
// - on the type's description, a weak reference to the first class linked to it.
// The class keeps the type alive and not the reverse, so the pair makes no counting cycle; a
// class description that goes away clears the type's link when it names that class.
#include "core/MetaInfo.h"

namespace DetailLienMetaInfoType {

// The type-to-class link: weak, so that the type does not keep the class alive.
template <typename IVersClasse>
class TLienVersClasse : public TAvecInterfaces<TObjetInterfacable, IVersClasse>
{
    VW_CLASSE_INTERMEDIAIRE(TLienVersClasse)
public:
    TLienVersClasse() : TAvecInterfaces<TObjetInterfacable, IVersClasse>(true) {}
    ~TLienVersClasse() override { FMetaInfoClasse = nullptr; }

    RefPtr<IMetaInfoClasse> GetMetaInfoClasse() override { return RefPtr<IMetaInfoClasse>(FMetaInfoClasse); }
    void SetMetaInfoClasse(IMetaInfoClasse* AMetaInfoClasse) override { FMetaInfoClasse = AMetaInfoClasse; }

    // Compared without touching it: the class description may be in its destructor.
    void OublierSiDesigne(IMetaInfoClasse* AMetaInfoClasse)
    {
        if (FMetaInfoClasse == AMetaInfoClasse) FMetaInfoClasse = nullptr;
    }

private:
    IMetaInfoClasse* FMetaInfoClasse = nullptr;   // weak
};

// The class-to-type link: counted. ALienType is the link class on the type's side.
template <typename IVersType, typename IVersClasse, typename TLienType>
class TLienVersType : public TAvecInterfaces<TObjetInterfacable, IVersType>
{
    VW_CLASSE_INTERMEDIAIRE(TLienVersType)
public:
    // AMetaInfoClasse: the description this link is attached to, kept to recognise it.
    TLienVersType(IMetaInfo* AMetaInfoType, IMetaInfoClasse* AMetaInfoClasse)
        : TAvecInterfaces<TObjetInterfacable, IVersType>(true), FMetaInfoType(AMetaInfoType),
          FMetaInfoClasse(AMetaInfoClasse)
    {
    }
    ~TLienVersType() override
    {
        if (!FMetaInfoType) return;
        if (const RefPtr<IVersClasse> l = Interroger<IVersClasse>(FMetaInfoType))
            if (auto* lien = dynamic_cast<TLienType*>(l.Get())) lien->OublierSiDesigne(FMetaInfoClasse);
    }

protected:
    RefPtr<IMetaInfo> FMetaInfoType;
    IMetaInfoClasse*  FMetaInfoClasse;   // weak: the description that holds this link
};

} // namespace DetailLienMetaInfoType

// Links a class's description to its value type's: the class gets its link once; the type
// keeps the link to the first class linked to it.
template <typename TVersType, typename IVersType, typename TVersClasse, typename IVersClasse>
void LierClasseEtType(IMetaInfoClasse* AMetaInfoClasse, const RefPtr<IMetaInfo>& AMetaInfoType)
{
    if (Interroger<IVersType>(AMetaInfoClasse)) return;
    AMetaInfoClasse->AjouterExtension(IVersType::IID, NewObject<TVersType>(AMetaInfoType.Get(), AMetaInfoClasse));
    if (!AMetaInfoType || Interroger<IVersClasse>(AMetaInfoType)) return;
    auto* lien = NewObject<TVersClasse>();
    lien->SetMetaInfoClasse(AMetaInfoClasse);
    AMetaInfoType->AjouterExtension(IVersClasse::IID, lien);
}
