#pragma once
// Sensitive strings enciphered with a real cipher, given by a cipher provider per sensitivity
// level (in practice the encryption provider of a product base). The clear content is 4 random
// bytes, so that equal texts give different values, then the UTF-8 bytes of the trimmed text;
// an empty array stands for the empty text.
#include "core/ObjetInterfacable.h"
#include "core/TypeInfo.h"
#include "core/containers/ComparerObjetsParRefs.h"
#include "security/Chiffreur.h"
#include "serialisation/invocation/DeclarationService.h"
#include <QByteArray>
#include <QString>

VW_ENUM(TypeSensibiliteDonnees, uint8_t, SD_Normale, SD_Sensible);

struct IFournisseurChiffreurs : virtual IInterface
{
    VW_INTERFACE(IFournisseurChiffreurs, "{0C6E7F51-93A2-4B8D-B5E4-2F1D7A9C3E60}")
    // APrecedent asks for the cipher of the data as stored before a pending change of secret;
    // ordinary reads and writes pass false.
    virtual RefPtr<IChiffreur> GetChiffreurNormal(bool APrecedent) = 0;
    virtual RefPtr<IChiffreur> GetChiffreurSensible(bool APrecedent) = 0;
    // What GetChiffreurSensible (ASensible) or GetChiffreurNormal answers, without a reference:
    // for a use at once, before anything can change the secret. Nil: none, or a provider that
    // answers with a reference only.
    virtual IChiffreur* ChiffreurSansReference(bool, bool) { return nullptr; }
};

// One cipher for the normal data, whatever APrecedent says; no sensitive one.
class TFournisseurChiffreurNormale : public TAvecInterfaces<TObjetInterfacable, IFournisseurChiffreurs>
{
    VW_CLASS(TFournisseurChiffreurNormale, TObjetInterfacable)
public:
    explicit TFournisseurChiffreurNormale(RefPtr<IChiffreur> AChiffreur)
        : inherited(true), FChiffreur(std::move(AChiffreur)) {}
    RefPtr<IChiffreur> GetChiffreurNormal(bool) override { return FChiffreur; }
    // Raises "Appel hors de propos".
    RefPtr<IChiffreur> GetChiffreurSensible(bool) override;

private:
    RefPtr<IChiffreur> FChiffreur;
};

// Empty for a text of blanks; raises what the cipher raises.
QByteArray ChiffrerTexteAvecChiffreur(const QString& ATexte, IChiffreur* AChiffreur);
// Empty text for an empty array; raises EExceptionChiffrement when the bytes do not decipher.
QString DechiffrerTexteAvecChiffreur(const QByteArray& AOctets, IChiffreur* AChiffreur);
// 0 for the same array; otherwise both deciphered and compared in the user's locale ignoring case.
int32_t ComparerTextesChiffres(const QByteArray& A, const QByteArray& B, IChiffreur* AChiffreur);

template <TypeSensibiliteDonnees Sensibilite>
struct TypeChaineChiffreeDe
{
    QByteArray FValeurChiffree;

    // Already enciphered bytes (the array is shared).
    static TypeChaineChiffreeDe CreateValChiffree(const QByteArray& AOctets) { return {AOctets}; }
    static TypeChaineChiffreeDe CreateEnClair(const QString& ATexte, IFournisseurChiffreurs* AFournisseur,
                                              bool APrecedent = false)
    {
        return {ChiffrerTexteAvecChiffreur(ATexte, Chiffreur(AFournisseur, APrecedent).Get())};
    }
    QString EnClair(IFournisseurChiffreurs* AFournisseur, bool APrecedent = false) const
    {
        RefPtr<IChiffreur> garde;
        return DechiffrerTexteAvecChiffreur(FValeurChiffree, ChiffreurImmediat(AFournisseur, APrecedent, garde));
    }
    int32_t Comparer(const TypeChaineChiffreeDe& AAutre, IFournisseurChiffreurs* AFournisseur) const
    {
        RefPtr<IChiffreur> garde;
        return ComparerTextesChiffres(FValeurChiffree, AAutre.FValeurChiffree, ChiffreurImmediat(AFournisseur, false, garde));
    }
    // True when they differ; AResultat receives Comparer.
    bool Differe(const TypeChaineChiffreeDe& AAutre, IFournisseurChiffreurs* AFournisseur, int32_t& AResultat) const
    {
        AResultat = Comparer(AAutre, AFournisseur);
        return AResultat != 0;
    }

    static RefPtr<IChiffreur> Chiffreur(IFournisseurChiffreurs* AFournisseur, bool APrecedent)
    {
        if constexpr (Sensibilite == TypeSensibiliteDonnees::SD_Sensible)
            return AFournisseur->GetChiffreurSensible(APrecedent);
        else return AFournisseur->GetChiffreurNormal(APrecedent);
    }
    // The cipher of Chiffreur for a use at once: lent by the provider when it lends it (lists show
    // and sort many texts), else held by AGarde.
    static IChiffreur* ChiffreurImmediat(IFournisseurChiffreurs* AFournisseur, bool APrecedent, RefPtr<IChiffreur>& AGarde)
    {
        if (IChiffreur* c = AFournisseur->ChiffreurSansReference(Sensibilite == TypeSensibiliteDonnees::SD_Sensible, APrecedent))
            return c;
        AGarde = Chiffreur(AFournisseur, APrecedent);
        return AGarde.Get();
    }
};

using TypeChaineChiffree = TypeChaineChiffreeDe<TypeSensibiliteDonnees::SD_Normale>;
using TypeChaineChiffreeSensible = TypeChaineChiffreeDe<TypeSensibiliteDonnees::SD_Sensible>;

// Parameters of remote calls, still enciphered.
VW_RECORD_INVOCABLE(TypeChaineChiffree, FValeurChiffree)
VW_RECORD_INVOCABLE(TypeChaineChiffreeSensible, FValeurChiffree)

// The comparer of enciphered strings in sorted collections; the record tables supply the cipher.
class TComparateurChaineChiffree_ : public IComparer<TypeChaineChiffree>
{
public:
    virtual RefPtr<IChiffreur> GetChiffreur() const = 0;
    int32_t Compare(const TypeChaineChiffree& A, const TypeChaineChiffree& B) const override
    {
        return ComparerTextesChiffres(A.FValeurChiffree, B.FValeurChiffree, GetChiffreur().Get());
    }
};
