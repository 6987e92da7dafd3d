#pragma once
// A persisted base for the tests and the test server: the small base of record tables, a
// persisted item over its groups (version 2.0) and one over its rights (version 3.0), a base file
// that counts its partial-send switches, and an instantiator that makes them.
#include "application/identite/InformationApplication.h"
#include "database/base/BaseXiEssai_testsupport.h"
#include "database/base/FichierNetBaseEssai_testsupport.h"
#include "database/base/InstanciateurBase.h"

struct TypeFichierGroupeEssai
{
    uint32_t Ident = 0;
    QString Nom;
};
VW_RECORD_INVOCABLE(TypeFichierGroupeEssai, Ident, Nom)

// A group between its file record and its table record, for every item over the groups.
inline RefPtr<IResultat> GroupeEssaiVersMemoire(const void* AFichier, void* AMemoire)
{
    const auto& f = *static_cast<const TypeFichierGroupeEssai*>(AFichier);
    auto& m = *static_cast<TypeGroupeEssai*>(AMemoire);
    m.Ident = f.Ident;
    m.Nom = f.Nom;
    return {};
}
inline RefPtr<IResultat> GroupeEssaiVersFichier(const void* AMemoire, void* AFichier)
{
    const auto& m = *static_cast<const TypeGroupeEssai*>(AMemoire);
    auto& f = *static_cast<TypeFichierGroupeEssai*>(AFichier);
    f.Ident = m.Ident;
    f.Nom = m.Nom;
    return {};
}

// An item over a table of TypeGroupeEssai records (the groups, or any table of that record).
class TNetXiGroupesEssai : public TNetXi
{
    VW_CLASS(TNetXiGroupesEssai, TNetXi)
public:
    using TNetXi::TNetXi;

    RefPtr<ISerialisateurParametre> GetSerialisateurArticle(const TypeInfosArticle&) override
    {
        return CreerSerialisateurArticle<TypeFichierGroupeEssai>();
    }
    RefPtr<IResultat> ArticleVersMemoire(const void* AFichier, void* AMemoire, int32_t) override
    {
        return GroupeEssaiVersMemoire(AFichier, AMemoire);
    }
    RefPtr<IResultat> ArticleVersFichier(const void* AMemoire, void* AFichier, int32_t, uint32_t) override
    {
        return GroupeEssaiVersFichier(AMemoire, AFichier);
    }
    void JournaliserCreation(uint32_t) override { ++Journalisations; }
    void JournaliserModification(uint32_t) override { ++Journalisations; }
    void JournaliserSuppression(TCommandeSuppressionArticles*) override { ++Journalisations; }
    void EntreeEtat(int32_t AEtat) override { Etats.append(AEtat); }
    void SortieEtat(int32_t AEtat) override { Etats.append(-AEtat); }

    int32_t Journalisations = 0;
    QList<int32_t> Etats;   // entered n, left -n
};

// Counts the switches of partial sending.
class TFichierNetBaseEssai : public TFichierNetBase
{
    VW_CLASS(TFichierNetBaseEssai, TFichierNetBase)
public:
    using TFichierNetBase::TFichierNetBase;
    void SetEnvoiPartiel(bool AValeur) override
    {
        Bascules.append(AValeur);
        TFichierNetBase::SetEnvoiPartiel(AValeur);
    }
    QList<bool> Bascules;
};

// Items: "GROUPES" (2.0) over the groups, "DROITS" (3.0) over the rights.
class TNetBaseEssai2 : public TNetBase
{
    VW_CLASS(TNetBaseEssai2, TNetBase)
public:
    using TNetBase::TNetBase;
    void CreerNetDonnees() override
    {
        ++Constructions;
        TNetBase::CreerNetDonnees();
        CreerNetXi(&CreerNetXiDe<TNetXiGroupesEssai>, TXiGroupesBaseEssai::StaticClass(), QStringLiteral("GROUPES"), {2, 0});
        CreerNetXi(&CreerNetXiDe<TNetXiGroupesEssai>, TXiDroitsBaseEssai::StaticClass(), QStringLiteral("DROITS"), {3, 0});
    }
    TFichierNetBaseEssai* FichierEssai() const { return static_cast<TFichierNetBaseEssai*>(Fichier()); }
    int32_t Constructions = 0;

protected:
    TNetBase* CreerInstance(int32_t AGenre, TBaseXi* ABaseXi, int32_t AOptions, IPersonnalisationNetBase* APerso,
                            IInformationApplication* AInfo) override
    {
        return NewObject<TNetBaseEssai2>(AGenre, ABaseXi, AOptions, APerso, AInfo);
    }
};

inline RefPtr<IInformationApplication> InformationApplicationEssai(const TypeVersion& AVersion = {9, 0, 0, 5})
{
    return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_Client, AVersion,
        TypePlateforme::win64, TypePaysDistribution::FRANCE, uint8_t(0)));
}

// Makes a TNetBaseEssai2 over a base of record tables it keeps; publishes over Interlocuteurs.
class TInstanciateurBaseEssai : public TCustomInstanciateurBase
{
    VW_CLASS(TInstanciateurBaseEssai, TCustomInstanciateurBase)
public:
    TInstanciateurBaseEssai() : inherited(nullptr, nullptr, nullptr) {}

    void CreerBase(int32_t AGenre, TBaseXi*& ABaseXi, TNetBase*& ANetBase) override
    {
        ABaseXi = NewObject<TBaseXiEssai>();
        ANetBase = NewObject<TNetBaseEssai2>(AGenre, ABaseXi, 0, this, Information.Get());
    }
    TFichierNetBase* CreerFichier(TNetBase* ABase) override
    {
        return NewObject<TFichierNetBaseEssai>(static_cast<INetBaseFichier*>(ABase), QStringLiteral(".base"));
    }
    RefPtr<IListeNetFormatterClass> GetListeFormatters() override
    {
        return RefPtr<IListeNetFormatterClass>(NewObject<TListeFormattersEssai>());
    }
    void GetInterlocuteurs(QList<RefPtr<IInterlocuteur>>& AListe, bool) override { AListe = Interlocuteurs; }

    RefPtr<IInformationApplication> Information = InformationApplicationEssai();
    QList<RefPtr<IInterlocuteur>> Interlocuteurs;
};

// A base made by an instantiator, freed in order: the persisted base, then its record tables.
struct TBaseInstanciee
{
    explicit TBaseInstanciee(IInstanciateurBase* AInstanciateur, int32_t AGenre = 0)
    {
        TBaseXi* b = nullptr;
        TNetBase* n = nullptr;
        AInstanciateur->CreerBase(AGenre, b, n);
        BaseXi.reset(b);
        NetBase.reset(n);
    }
    ~TBaseInstanciee()
    {
        NetBase.reset();
        BaseXi.reset();
    }
    TNetBaseEssai2* Base() const { return static_cast<TNetBaseEssai2*>(NetBase.get()); }
    TBaseXiEssai* Tables() const { return static_cast<TBaseXiEssai*>(BaseXi.get()); }

    std::unique_ptr<TBaseXi, FreeObjectDeleter> BaseXi;
    std::unique_ptr<TNetBase, FreeObjectDeleter> NetBase;
};
