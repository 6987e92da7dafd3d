#pragma once
// A persisted table for the tests, the peer tool, the fuzz target and the benchmark: a table of
// user-like articles, its file record, a base that answers the item's questions, and a base
// cipher of a known AES key and IV.
#include "database/Xi.h"
#include "database/base/CommandesArticles.h"
#include "security/ChiffreurSymetriqueCng.h"
#include "security/FournisseursCrypto.h"
#include "serialisation/ContexteSerialisation.h"
#include <memory>
#include <stdexcept>

struct TypeArticleNetEssai
{
    uint32_t Ident = 0;
    QString Nom;
    int32_t Age = 0;
    double Solde = 0;
};
VW_RECORD_INVOCABLE(TypeArticleNetEssai, Ident, Nom, Age, Solde)

// The i-th article of the benchmarks' tables: the same rows on every side.
inline TypeArticleNetEssai ArticleNetEssaiNumero(int32_t i)
{
    TypeArticleNetEssai a;
    a.Nom = QStringLiteral("Utilisateur %1 de l'établissement").arg(i);
    a.Age = 18 + i % 50;
    a.Solde = i * 0.25;
    return a;
}

// The file record: the same fields, serialised in this order.
struct TypeFichierNetEssai
{
    uint32_t Ident = 0;
    QString Nom;
    int32_t Age = 0;
    double Solde = 0;
};
VW_RECORD_INVOCABLE(TypeFichierNetEssai, Ident, Nom, Age, Solde)

class TXiArticlesNetEssai : public TXiClientServeur<TypeArticleNetEssai>
{
    VW_CLASS(TXiArticlesNetEssai, TXiClientServeur_)
};

// A base cipher over AES-128-CBC with a fixed key and IV (PKCS #7 padding).
class TChiffreurBaseEssai : public TAvecInterfaces<TObjetInterfacable, IChiffreurBase>
{
    VW_CLASS(TChiffreurBaseEssai, TObjetInterfacable)
public:
    TChiffreurBaseEssai(const QByteArray& ACle, const QByteArray& AVecteur)
        : inherited(true), FChiffreur(NewObject<TChiffreurSymetriqueCng>(PseudoHandlesBCrypt::AesCbc, ACle, AVecteur))
    {
    }
    void SetGestionSecret(IGestionSecretChiffrementSymetrique*) override {}
    RefPtr<IGestionSecretChiffrementSymetrique> GetGestionSecret() override { return {}; }
    bool ChangementDeSecretEnAttente() override { return false; }
    RefPtr<IChiffreur> GetChiffreur(int32_t, TypeSensibiliteDonnees) override { return FChiffreur; }
    void OublierChiffreursPrecedents() override {}
    QByteArray DechiffrerDonnees(const QByteArray& AChiffre, int32_t, TypeSensibiliteDonnees) override
    {
        return FChiffreur->Dechiffrer(AChiffre);
    }
    QByteArray ChiffrerDonnees(const QByteArray& AClair, TypeSensibiliteDonnees) override { return FChiffreur->Chiffrer(AClair); }

private:
    RefPtr<IChiffreur> FChiffreur;
};

// The persisted base as the item sees it.
class TNetBaseEssai : public TAvecInterfaces<TObjetInterfacable, IInfosNetBase, INotificateurModificationsNetBase>
{
    VW_CLASS(TNetBaseEssai, TObjetInterfacable)
public:
    TNetBaseEssai() : inherited(false) {}
    uint32_t GetEtats() override { return FEtats; }
    int32_t GetOptions() override { return FOptions; }
    void EntrerEtat(int32_t AEtat) override { FEtats |= 1u << AEtat; }
    void SortirEtat(int32_t AEtat) override { FEtats &= ~(1u << AEtat); }
    int32_t GetValeurGenre() override { return 0; }
    bool GetModeArticlesInitiaux() override { return false; }
    void Ecrit() override {}
    void Modifie() override { ++FModifications; }

    uint32_t FEtats = 0;
    int32_t FOptions = 0;
    int32_t FModifications = 0;
};

// The item: file records converted field by field; its journal is a command flow.
class TNetXiEssai : public TNetXi
{
    VW_CLASS(TNetXiEssai, TNetXi)
public:
    // Ages that the converter refuses or drops.
    static constexpr int32_t AgeInvalide = -1;
    static constexpr int32_t AgeAbandon = -99;
    static constexpr int32_t AgeNonEcrit = -7;

    TNetXiEssai(TNetBaseEssai* ABase, TXiArticlesNetEssai* ATable, const QString& ANom, const TypeInfosArticle& AInfos)
        : TNetXi(ABase, nullptr, ATable, ANom, ABase, {1}, 40, false, AInfos),
          FJournal(std::make_unique<TBytesStream>()), FFormateurJournal(std::make_unique<TFormateurFluxCommandes>(FJournal.get()))
    {
    }

    RefPtr<ISerialisateurParametre> GetSerialisateurArticle(const TypeInfosArticle&) override
    {
        return CreerSerialisateurArticle<TypeFichierNetEssai>();
    }
    RefPtr<IResultat> ArticleVersMemoire(const void* AFichier, void* AMemoire, int32_t) override
    {
        const auto& f = *static_cast<const TypeFichierNetEssai*>(AFichier);
        auto& m = *static_cast<TypeArticleNetEssai*>(AMemoire);
        if (f.Age == AgeAbandon) return RefPtr<IResultat>(NewObject<TErreurAbandonLectureArticle>(QStringLiteral("abandon")));
        m.Ident = f.Ident;
        m.Nom = f.Nom;
        m.Age = f.Age;
        m.Solde = f.Solde;
        if (f.Age == AgeInvalide) return RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("âge invalide")));
        return {};
    }
    RefPtr<IResultat> ArticleVersFichier(const void* AMemoire, void* AFichier, int32_t, uint32_t) override
    {
        const auto& m = *static_cast<const TypeArticleNetEssai*>(AMemoire);
        if (m.Age == AgeNonEcrit) return RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("non écrit")));
        auto& f = *static_cast<TypeFichierNetEssai*>(AFichier);
        f.Ident = m.Ident;
        f.Nom = m.Nom;
        f.Age = m.Age;
        f.Solde = m.Solde;
        return {};
    }
    void AvantSuppression(std::span<const uint32_t>) override
    {
        if (FRefuserSuppression) throw Exception(QStringLiteral("suppression refusée"));
    }
    void JournaliserCreation(uint32_t ANumero) override { Journaliser(0, ANumero); }
    void JournaliserModification(uint32_t ANumero) override { Journaliser(1, ANumero); }
    void JournaliserSuppression(TCommandeSuppressionArticles* ACommande) override
    {
        FFormateurJournal->EcrireCommande(ACommande);
        ++FNbCommandes;
    }

    QByteArray Journal() const { return FJournal->Bytes(); }

    bool FRefuserSuppression = false;
    int32_t FNbCommandes = 0;

private:
    void Journaliser(uint8_t AGenre, uint32_t ANumero)
    {
        std::unique_ptr<TCommandeModificationArticleElementaire, FreeObjectDeleter> c(
            NewObject<TCommandeModificationArticleElementaire>(this, AGenre, ANumero));
        FFormateurJournal->EcrireCommande(c.get());
        ++FNbCommandes;
    }

    std::unique_ptr<TBytesStream> FJournal;
    std::unique_ptr<TFormateurFluxCommandes> FFormateurJournal;
};

// The threshold of the tables read ahead on a second thread, set for the time it lives.
struct TSeuilLectureAnticipee
{
    int32_t Ancien;
    explicit TSeuilLectureAnticipee(int32_t ANombre) : Ancien(TCustomNetTable::DefinirSeuilLectureAnticipee(ANombre)) {}
    ~TSeuilLectureAnticipee() { TCustomNetTable::DefinirSeuilLectureAnticipee(Ancien); }
    TSeuilLectureAnticipee(const TSeuilLectureAnticipee&) = delete;
    TSeuilLectureAnticipee& operator=(const TSeuilLectureAnticipee&) = delete;
};

// The reading thread's wait for the second one, for a test's time.
struct TAttenteLectureAnticipee
{
    int64_t Ancienne;
    explicit TAttenteLectureAnticipee(int64_t ANanosecondes) : Ancienne(TCustomNetTable::DefinirAttenteLectureAnticipee(ANanosecondes)) {}
    ~TAttenteLectureAnticipee() { TCustomNetTable::DefinirAttenteLectureAnticipee(Ancienne); }
    TAttenteLectureAnticipee(const TAttenteLectureAnticipee&) = delete;
    TAttenteLectureAnticipee& operator=(const TAttenteLectureAnticipee&) = delete;
};

// One base with one persisted table, its serialisation context naming the item.
struct TMondeNetEssai
{
    static QByteArray Cle() { return QByteArray::fromHex("000102030405060708090a0b0c0d0e0f"); }
    static QByteArray Vecteur() { return QByteArray::fromHex("f0e0d0c0b0a090807060504030201000"); }

    // AChiffreur: the enciphered table's cipher when not the default one
    explicit TMondeNetEssai(bool AChiffre, const QString& ANom = QStringLiteral("ARTICLES"),
                            RefPtr<IChiffreurBase> AChiffreur = {})
    {
        TypeInfosArticle infos;
        infos.PersistanceChiffree = AChiffre;
        if (AChiffre)
            infos.ChiffreurBase = AChiffreur ? AChiffreur : RefPtr<IChiffreurBase>(NewObject<TChiffreurBaseEssai>(Cle(), Vecteur()));
        Item.reset(NewObject<TNetXiEssai>(Base.get(), Table.get(), ANom, infos));
        Contexte->SetObjet(ANom, Item.get());
    }

    uint32_t Creer(const QString& ANom, int32_t AAge, double ASolde = 0)
    {
        TypeArticleNetEssai a;
        a.Nom = ANom;
        a.Age = AAge;
        a.Solde = ASolde;
        return Table->CreerAvecControle(a);
    }

    QByteArray Ecrire()
    {
        TBytesStream flux;
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        f.SetContexteSerialisation(Contexte.Get());
        Item->Serialiser(&f, TFSTout::Classe());
        return flux.Bytes();
    }

    void Lire(const QByteArray& AOctets)
    {
        TBytesStream flux(AOctets);
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        f.SetContexteSerialisation(Contexte.Get());
        Item->Deserialiser(&f, TFSTout::Classe());
    }

    // Replays a command flow as a client copy does.
    void Rejouer(const QByteArray& AFlux)
    {
        TBytesStream flux(AFlux);
        TFormateurFluxCommandes f(&flux);
        f.SetContexteSerialisation(Contexte.Get());
        while (f.CommandeSuivante()) {
            std::unique_ptr<TCommandeModification, FreeObjectDeleter> c(f.LireCommande());
            if (const RefPtr<IResultat> r = c->Appliquer()) Resultats.append(r);
        }
    }

    std::unique_ptr<TNetBaseEssai, FreeObjectDeleter> Base{NewObject<TNetBaseEssai>()};
    std::unique_ptr<TXiArticlesNetEssai, FreeObjectDeleter> Table{NewObject<TXiArticlesNetEssai>()};
    RefPtr<TContexteSerialisation> Contexte{NewObject<TContexteSerialisation>()};
    // Declared last: freed first, it gives its table's delegate back.
    std::unique_ptr<TNetXiEssai, FreeObjectDeleter> Item;
    IResultats Resultats;
};
