#pragma once
// The persisted tables of the user base: one class per table and per stored record layout, the
// layout being chosen from the version of the file being read. In the file a reference is the
// identifier of the article it names; in memory it is that article's number.
#include "baseutilisateurs/BaseXiUTI.h"
#include "database/ConversionIdents.h"
#include "database/base/NetBaseTrans.h"

// The stored forms that the file records nest (the record serialiser writes them field by field).
VW_RECORD_INVOCABLE(TypeNetChaineChiffree, FValeurChiffree)
VW_RECORD_INVOCABLE(TypeNetChaineChiffreeSensible, FValeurChiffree)
VW_RECORD_INVOCABLE(TypeNetTelephoneChiffreSensible, Indicatif, Numero)
VW_RECORD_INVOCABLE(TypeNetGestionDoubleAuthentification, Mode, Alea, EmpreinteCodePIN, DateModif, Temporaire)
VW_RECORD_INVOCABLE(TypeNetGestionDoubleAuthentificationAvantPINTemporaire, Mode, Alea, EmpreinteCodePIN, DateModif)
VW_RECORD_INVOCABLE(TypeTelephone, FIndicatif, FNumero)
VW_RECORD_INVOCABLE(TypeValeurBrouilleeV2, FValeurChiffree, FModeComparaison)

class TNetXiBaseUtilisateurs : public TNetXiTrans
{
    VW_CLASS(TNetXiBaseUtilisateurs, TNetXiTrans)
public:
    static constexpr int32_t MarqueurControle = 0x01020304;

    using TNetXiTrans::TNetXiTrans;

    // The marker, then the table's article count.
    virtual void EcrireControleNombreArticles(IFormatter* AFormateur);
    // Raises "décalage" on another marker, "décalage entre nombre d'articles" on another count.
    virtual void LireControleNombreArticles(IFormatter* AFormateur);

    // A table whose articles were created before its block is read (old layouts create some)
    // keeps the identifiers it gave them.
    RefPtr<IResultat> LireEntete(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;

    // Asked for each article read: the item's base never changes, so it is cast once.
    TBaseXiUTI* BaseUTI() const { return FBaseUTIConnue ? FBaseUTI : TrouverBaseUTI(); }
    // The version of the file being read (the base's version otherwise). Asked for each article
    // read: the base's version, a member of the item's base that never changes, is found once.
    const TypeVersion& VersionBase() const { return FVersionBase ? *FVersionBase : TrouverVersionBase(); }
    // The base's cipher provider, as the tables hold it; asked for each article read, found once.
    IChiffreurBase* ChiffreurBase() const
    {
        if (!FChiffreurBase) TrouverChiffreurBase();
        return FChiffreurBase.Get();
    }

protected:
    // Identifier to number and back in ACible; failures are gathered in AResultat, the value is 0.
    uint32_t VersNumero(TXiClientServeur_* ACible, uint32_t AIdent, bool AZeroEstErreur, RefPtr<IErreur>& AResultat)
    {
        // most references of a read article are empty: 0 stays 0 without the call
        if (AIdent == 0 && !AZeroEstErreur) return 0;
        // found, as most are: nothing to gather, no call on the way
        if (AIdent != 0 && ACible)
            if (const uint32_t n = ACible->NumeroDeIdent(AIdent)) return n;
        return ConvertirIdentEnNumero(ACible, AIdent, AZeroEstErreur, Table(), AResultat);
    }
    uint32_t VersIdent(TXiClientServeur_* ACible, uint32_t ANumero, bool AZeroEstErreur, RefPtr<IErreur>& AResultat)
    {
        return ConvertirNumeroEnIdent(ACible, ANumero, AZeroEstErreur, Table(), AResultat);
    }

private:
    void TrouverChiffreurBase() const;
    const TypeVersion& TrouverVersionBase() const;
    TBaseXiUTI* TrouverBaseUTI() const;

    mutable RefPtr<IChiffreurBase> FChiffreurBase;
    mutable const TypeVersion* FVersionBase = nullptr;   // the base's, once it is found
    mutable TBaseXiUTI* FBaseUTI = nullptr;
    mutable bool FBaseUTIConnue = false;
};

// The table TMemoire persisted as records TFichier. Older layouts override the reading only.
template <typename TMemoire, typename TFichier>
class TNetXiBaseUtilisateursType : public TNetXiBaseUtilisateurs
{
public:
    using TNetXiBaseUtilisateurs::TNetXiBaseUtilisateurs;

    RefPtr<ISerialisateurParametre> GetSerialisateurArticle(const TypeInfosArticle&) override
    {
        return CreerSerialisateurArticle<TFichier>();
    }
    RefPtr<IResultat> ArticleVersMemoire(const void* AFichier, void* AMemoire, int32_t) override
    {
        RefPtr<IErreur> r;
        LireArticleFichier(r, *static_cast<const TFichier*>(AFichier), *static_cast<TMemoire*>(AMemoire));
        return r;
    }
    RefPtr<IResultat> ArticleVersFichier(const void* AMemoire, void* AFichier, int32_t, uint32_t) override
    {
        RefPtr<IErreur> r;
        EcrireArticleFichier(r, *static_cast<const TMemoire*>(AMemoire), *static_cast<TFichier*>(AFichier));
        return r;
    }

    virtual void LireArticleFichier(RefPtr<IErreur>& AResultat, const TFichier& AFichier, TMemoire& AMemoire) = 0;
    // Only the current layout writes.
    virtual void EcrireArticleFichier(RefPtr<IErreur>&, const TMemoire&, TFichier&)
    {
        throw EExceptionSerialisationArticle(QStringLiteral("Format de lecture seule : ") + ClassName());
    }
};

// The answer of a reader that drops its article.
RefPtr<IErreur> AbandonLectureArticle(const QString& AMessage);

// The reader class of a table for the version V: the first threshold above V gives its older
// layout, none the current one.
template <typename TClasse>
struct TypeSeuilLecteur
{
    TypeVersion Seuil;
    TClasse Classe;
};
template <typename TClasse>
TClasse ChoisirLecteur(const TypeVersion& V, std::initializer_list<TypeSeuilLecteur<TClasse>> ASeuils, TClasse ACourant)
{
    for (const auto& s : ASeuils)
        if (V < s.Seuil) return s.Classe;
    return ACourant;
}
