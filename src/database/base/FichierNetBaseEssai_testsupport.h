/*
 * Builds an in-memory base whose items hold integer lists, together with what is needed to save it
 * through TFichierNetBase and read it again. CreerFichierEssai registers the items of a
 * TNetBaseFichierEssai with a file; a save takes each list through EcrireDonnee, and a read puts
 * it back through LireDonnee. Commands made by SerialiserAjoutEssai can then be appended, and a
 * read passes them to ExecuterCommande, which adds their values to the lists. Items have to be in
 * the base before the file is created over it, and the base has to outlive the file.
 */
#pragma once
// A persisted base as its file sees it, for the tests, the peer tool, the fuzz target and the
// benchmark: items that hold a list of integers, a command that appends one (tag "AJ"), a
// formatter class of the base-file layout and its list.
#include "database/base/FichierNetBase.h"
#include "serialisation/ContexteSerialisation.h"
#include <QMap>

// An item holding integers; a command "AJ" appends one.
class TNetDonneeValeursEssai : public TCustomNetDonnee
{
    VW_CLASS(TNetDonneeValeursEssai, TCustomNetDonnee)
public:
    explicit TNetDonneeValeursEssai(const QString& ANom) : inherited(nullptr, ANom) {}

    // An empty result means there is nothing to report; the tests take a non-null one as an error
    // or a warning.
    RefPtr<IResultat> LireEntete(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> EcrireEntete(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> LireDonnee(IFormatter* AFormateur, IContexteSerialisation*) override
    {
        // Assigns the list instead of appending to it, so a second read of the same file starts
        // again from the saved values before its commands are replayed.
        Valeurs = AFormateur->LireTableauEntiers();
        return {};
    }
    RefPtr<IResultat> EcrireDonnee(IFormatter* AFormateur, IContexteSerialisation*) override
    {
        AFormateur->EcrireTableauEntiers(Valeurs);
        return {};
    }
    RefPtr<IResultat> ExecuterCommande(TCommandeModification* ACommande) override;

    QList<int32_t> Valeurs;
    // Commands replayed by batch, and the size each batch announced.
    QMap<int32_t, int32_t> CommandesParLot;
    QMap<int32_t, int32_t> TaillesLots;
};

// "AJ": appends a value to its item; the batch it was appended with and that batch's size
// come along, so a reader can tell whole batches.
class TCommandeAjoutEssai : public TCommandeModification
{
    VW_OBJET_SERIALISABLE(TCommandeAjoutEssai, TCommandeModification)
public:
    TCommandeAjoutEssai() : TCommandeModification(nullptr, {TypeActionCommandeSerialisee::ACS_EcritureDansFichier}) {}
    // The defaults describe a command alone in its batch: batch 0, size 1. A reader that counts
    // batches needs distinct ALot values, since commands sharing a number are counted together.
    TCommandeAjoutEssai(TCustomNetDonnee* ACible, int32_t AValeur, int32_t ALot = 0, int32_t ATailleLot = 1)
        : TCommandeModification(ACible, {TypeActionCommandeSerialisee::ACS_EcritureDansFichier}), Valeur(AValeur), Lot(ALot),
          TailleLot(ATailleLot)
    {
    }
    static RefPtr<IMetaInfo> GetMetaInfo()
    {
        return TSingletonMetaInfo::GetMetaInfo(TGUID::Parse("{5B0E7C24-9A31-4D68-B2F5-0C8D1E3A7F69}"), QStringLiteral("AJ"));
    }
    void EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override
    {
        // The base class part goes first, then Valeur, Lot and TailleLot; LireContenu must take
        // them in this same order, as no field name separates them here.
        TCommandeModification::EcrireContenu(AFormateur, AContexte);
        AFormateur->EcrireInteger(Valeur);
        AFormateur->EcrireInteger(Lot);
        AFormateur->EcrireInteger(TailleLot);
    }
    void LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override
    {
        TCommandeModification::LireContenu(AFormateur, AContexte);
        Valeur = AFormateur->LireInteger();
        Lot = AFormateur->LireInteger();
        TailleLot = AFormateur->LireInteger();
    }

    int32_t Valeur = 0;
    int32_t Lot = 0;
    int32_t TailleLot = 1;
};

inline RefPtr<IResultat> TNetDonneeValeursEssai::ExecuterCommande(TCommandeModification* ACommande)
{
    // QMap's operator[] starts an unseen batch at 0, so three commands of batch 2 leave
    // CommandesParLot[2] at 3 beside TaillesLots[2] at 3; a lower count would reveal a batch
    // applied in part. The values are appended in replay order.
    if (auto* c = dynamic_cast<TCommandeAjoutEssai*>(ACommande)) {
        Valeurs.append(c->Valeur);
        ++CommandesParLot[c->Lot];
        TaillesLots[c->Lot] = c->TailleLot;
    }
    if (auto* no = dynamic_cast<TCommandeNotification*>(ACommande)) no->Delivrer(nullptr);
    return {};
}

// The class reference of the plain layout (signature 0), product ProduitAttendu.
class TClasseFormatterEssai : public TClasseNetFormatterDe<TNetDatabaseFormatter, TClasseNetDatabaseFormatter>
{
public:
    TClasseFormatterEssai(const char* ANom, uint16_t ASignature) : TClasseNetFormatterDe(ANom), Signature(ASignature) {}
    uint16_t GetSignature() const override { return Signature; }
    TypeProduitVelloriaWorks ProduitFichier() const override { return TypeProduitVelloriaWorks::PVW_CSTEST; }
    uint16_t Signature;
};

inline const TClasseFormatterEssai& ClasseFormatterEssai()
{
    // A function-local static gives one object with a fixed address for the whole run, which
    // matters because the formatter lists store pointers to it and the tests compare those
    // pointers.
    static const TClasseFormatterEssai c("TNetDatabaseFormatterEssai", 0);
    return c;
}

class TListeFormattersEssai : public TListeNetFormatterClass
{
    VW_CLASS(TListeFormattersEssai, TListeNetFormatterClass)
public:
    explicit TListeFormattersEssai(IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseur = nullptr,
                                   QList<TypeClasseNetFormatter> ALecture = {})
        : inherited(AFournisseur), FLecture(ALecture)
    {
    }

protected:
    void DeclarerFormatters() override
    {
        ClasseEcriture = &ClasseFormatterEssai();
        // Writing stays with the plain class even when ALecture leaves it out, so a test can hold
        // a list that cannot read what the base writes. The order of the list is kept, as the
        // first accepting class wins.
        ClassesLecture = FLecture.isEmpty() ? QList<TypeClasseNetFormatter>{&ClasseFormatterEssai()} : FLecture;
    }

private:
    QList<TypeClasseNetFormatter> FLecture;
};

// The base: its items by name (and in the serialisation context, which command targets are
// found through), and every value the header reads and writes.
class TNetBaseFichierEssai : public TAvecInterfaces<TObjetInterfacable, IInfosNetBase, INetBaseFichier>
{
    VW_CLASS(TNetBaseFichierEssai, TObjetInterfacable)
public:
    explicit TNetBaseFichierEssai(IListeNetFormatterClass* AListe = nullptr)
        : inherited(false), Liste(AListe ? RefPtr<IListeNetFormatterClass>(AListe)
                                         : RefPtr<IListeNetFormatterClass>(NewObject<TListeFormattersEssai>())),
          Contexte(NewObject<TContexteSerialisation>())
    {
        TCommandeAjoutEssai::DeclarerMetaInfoClasse();
        DeclarerClassesCommandesModifications();
    }
    ~TNetBaseFichierEssai() override
    {
        // The base owns its items, including those a test inserts into Donnees by hand.
        for (auto* d : Donnees) FreeObject(d);
    }

    TNetDonneeValeursEssai* AjouterDonnee(const QString& ANom)
    {
        // The item goes under one name into both maps: Donnees serves GetNetDonnee, while the
        // context resolves the target named by a command. Use each name once, because the
        // destructor reaches an item only through Donnees.
        auto* d = NewObject<TNetDonneeValeursEssai>(ANom);
        Donnees.insert(ANom, d);
        Contexte->SetObjet(ANom, d);
        return d;
    }

    uint32_t GetEtats() override { return Etats; }
    int32_t GetOptions() override { return 0; }
    // AEtat is a bit number, not a mask: state 3 sets the value 8.
    void EntrerEtat(int32_t AEtat) override { Etats |= 1u << AEtat; }
    void SortirEtat(int32_t AEtat) override { Etats &= ~(1u << AEtat); }
    int32_t GetValeurGenre() override { return 0; }
    bool GetModeArticlesInitiaux() override { return false; }

    RefPtr<IListeNetFormatterClass> GetListeNetFormatterClass() override { return Liste; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override { return Contexte; }
    TypeVersion GetVersionEcriture() override { return VersionEcriture; }
    TypeVersion GetVersionFichier() override { return VersionFichier; }
    // Only VersionFichier follows the version read; VersionEcriture stays as the test set it, so
    // the two can differ as on a converted base.
    void SetVersionBase(const TypeVersion& AVersion, bool) override { VersionFichier = AVersion; }
    TypeProduitVelloriaWorks GetProduitEcrivain() override { return Produit; }
    void SetProduitEcrivain(TypeProduitVelloriaWorks AProduit) override { Produit = AProduit; }
    TypeGenreApplicationVelloria GetGenreEcrivain() override { return Genre; }
    TypePaysDistribution GetPaysDistribution() override { return Pays; }
    void SetPaysDistribution(TypePaysDistribution APays) override { Pays = APays; }
    // A NombreAnnonce of 0 or more replaces the real count, so a header can announce 5 items while
    // Donnees holds 3; -1 gives the real one.
    int32_t GetNombreNetDonnees() override { return NombreAnnonce >= 0 ? NombreAnnonce : int32_t(Donnees.size()); }
    QString GetIdentifiantBasePourEcriture() override { return Identifiant; }
    void SetIdentifiantBase(const QString& AIdentifiant) override { Identifiant = AIdentifiant; }
    uint32_t GetFlagsSAV() override { return Flags; }
    void SetFlagsSAV(uint32_t AFlags) override { Flags = AFlags; }
    void RefuserRetrogradationVOR() override
    {
        // Throws when the two low bits are both clear: flags 0 and 4 throw, 2 does not.
        if (!(Flags & 3)) throw EExceptionNet(QStringLiteral("Impossible de rétrograder une base VOR en base Client"));
    }
    RefPtr<IChiffreurBase> GetChiffreurBase() override { return Chiffreur; }
    void PreparerOuverture() override {}
    // QMap::value gives a null pointer for a name it lacks, which is how the base says an item is
    // unknown to it.
    TCustomNetDonnee* GetNetDonnee(const QString& ANom) override { return Donnees.value(ANom); }
    void SetProduitFichier(TypeProduitVelloriaWorks) override {}
    void SetTranslateurNomNetDonnee(INetTranslateurNomNetDonnee*) override {}
    void NotifierFinLectureParametres() override { ++FinsLectureParametres; }
    bool AccepteCommandesSurConversion() override { return AccepteConversion; }
    TypeModeOuvertureFichier GetDernierModeOuverture() override { return TypeModeOuvertureFichier::GOF_LectureEcriture; }

    RefPtr<IListeNetFormatterClass> Liste;
    RefPtr<TContexteSerialisation> Contexte;
    QMap<QString, TNetDonneeValeursEssai*> Donnees;
    RefPtr<IChiffreurBase> Chiffreur;
    uint32_t Etats = 0;
    TypeVersion VersionEcriture{2024, 1, 5, 17};
    TypeVersion VersionFichier;
    TypeProduitVelloriaWorks Produit = TypeProduitVelloriaWorks::PVW_MD;
    TypeGenreApplicationVelloria Genre = TypeGenreApplicationVelloria::GAV_ServeurDonnees;
    TypePaysDistribution Pays = TypePaysDistribution::BELGIQUE;
    QString Identifiant = QStringLiteral("BASE-ESSAI");
    uint32_t Flags = 0;
    int32_t NombreAnnonce = -1;
    bool AccepteConversion = false;
    int32_t FinsLectureParametres = 0;
};

// A base file over the base, its items registered in name order.
inline std::unique_ptr<TFichierNetBase, FreeObjectDeleter> CreerFichierEssai(TNetBaseFichierEssai* ABase, const QString& ANom)
{
    std::unique_ptr<TFichierNetBase, FreeObjectDeleter> f(NewObject<TFichierNetBase>(ABase, QStringLiteral(".base")));
    f->SetNomFichier(ANom, true);
    // QMap iterates by key, so ALPHA, BETA and GAMMA are registered, and their DATA blocks
    // written, in that order whatever the order of the AjouterDonnee calls.
    for (auto* d : ABase->Donnees) f->AjouterNetDonnee(d);
    return f;
}

// The serialised command "AJ" as the journal gives it to the file (one CMD block).
inline TypeCommandeSerialisee SerialiserAjoutEssai(TCustomNetDonnee* ACible, int32_t AValeur, int32_t ALot = 0,
                                                   int32_t ATailleLot = 1)
{
    TBytesStream flux;
    std::unique_ptr<TNetFormatter, FreeObjectDeleter> f(ClasseFormatterEssai().CreerSur(
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter>(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false)).get(),
        nullptr));
    TCommandeAjoutEssai c(ACible, AValeur, ALot, ATailleLot);
    f->EcrireCommande(&c);
    return {flux.Bytes(), c.Actions()};
}
