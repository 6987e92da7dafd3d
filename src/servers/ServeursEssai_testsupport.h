#pragma once
#include <functional>
// What the tests of the administered servers share: fakes of the console's lock, of the service
// manager and of the main window, a concrete administered server, and a clock the test moves.
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "core/DictionnaireExtensions.h"
#include "servers/GestionServeurAdministreSignale.h"
#include <QStringList>

class TVerrouillageEssai : public TAvecInterfaces<TObjetInterfacable, IVerrouillageAdministrationAuthentification, IVerrouillageAdminAS>
{
    VW_CLASS(TVerrouillageEssai, TObjetInterfacable)
public:
    TVerrouillageEssai() : inherited(true) {}
    void SetVerrouille(bool A) override
    {
        Journal << QStringLiteral("console %1").arg(A);
        if (Appliquer) Appliquer(A);
    }
    void ImposerVerrouille(bool A) override { Journal << QStringLiteral("imposer %1").arg(A); }
    bool EstVerrouille() override { return false; }
    void VerrouillerTout() override {}
    void ChangerVerrouillage(bool) override {}
    int32_t GetDelai() override { return 0; }
    void SetDelai(int32_t) override {}
    void ActiverControleActivite(bool) override {}
    TDateTime GetFinInactivite() override { return 0; }
    void InitialiserBouton(QWidget*) override {}
    void ActualiserBouton(TVWFlatBoutonImage*) override {}
    RefPtr<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>> GetInvocateurNotification() override
    {
        return {};
    }
    void VerrouillerEntite(TEntiteAdministrable*, bool A) override { Journal << QStringLiteral("entite %1").arg(A); }
    QStringList Journal;
    // What the console's lock does to the entity it shows, when a test wants it done.
    std::function<void(bool)> Appliquer;
};

class TEtatServicesEssai : public TAvecInterfaces<TObjetInterfacable, IEtatServicesSysteme>
{
    VW_CLASS(TEtatServicesEssai, TObjetInterfacable)
public:
    TEtatServicesEssai() : inherited(true) {}
    uint32_t EtatDuService(const QString&) override { return Demarre ? EtatServiceDemarre : 1; }
    bool ServiceEstInstalle(const QString&) override { return Installe; }
    bool Installe = false;
    bool Demarre = false;
};

class TFenetreEssai : public TAvecInterfaces<TObjetInterfacable, IFenetrePrincipaleConsole>
{
    VW_CLASS(TFenetreEssai, TObjetInterfacable)
public:
    TFenetreEssai() : inherited(true) {}
    bool EstMinimisee() override { return Minimisee; }
    bool Minimisee = false;
};

class TControleEssai : public TAvecInterfaces<TObjetInterfacable, IControleAffichageEntite>
{
    VW_CLASS(TControleEssai, TObjetInterfacable)
public:
    TControleEssai() : inherited(true) {}
    void ReconstruireOnglets() override
    {
        ++Reconstructions;
        Journal << QStringLiteral("onglets");
    }
    void SetEnabled(bool AActif) override { Journal << QStringLiteral("actif %1").arg(AActif); }
    bool SelectionnerPage(const QString& AIdentifiant) override
    {
        Journal << QStringLiteral("page ") + AIdentifiant;
        return true;
    }
    int Reconstructions = 0;
    QStringList Journal;
};

// A data server as the console's screens will derive it; its pages are an empty collection.
// A progress indicator the server drives, noting what reaches it; its factory notes each one made.
class TProgressionServeurEssai : public TAvecInterfaces<TObjetInterfacable, IProgression>
{
    VW_CLASS(TProgressionServeurEssai, TObjetInterfacable)
public:
    explicit TProgressionServeurEssai(QStringList* AJournal) : inherited(true), FJournal(AJournal) {}
    bool Interruption() override { return false; }
    void NettoyerInterruption() override {}
    void SetTitre(const QString& A) override { *FJournal << "titre " + A; }
    void SetTexteInfo(const QString& A) override { *FJournal << "info " + A; }
    int32_t GetValeur() override { return 0; }
    void SetValeur(int32_t A) override { *FJournal << QStringLiteral("valeur %1").arg(A); }
    int32_t GetValeurMin() override { return 0; }
    void SetValeurMin(int32_t A) override { *FJournal << QStringLiteral("min %1").arg(A); }
    int32_t GetValeurMax() override { return 0; }
    void SetValeurMax(int32_t A) override { *FJournal << QStringLiteral("max %1").arg(A); }
    void Avancer(int32_t) override {}
    TVWPatienceOptions GetOptions() override { return {}; }
    void SetOptions(TVWPatienceOptions A) override { *FJournal << QStringLiteral("options %1").arg(A.Octets()[0]); }
    bool EstAffiche() override { return Affiche; }
    QRect GetScreenRect() override { return {}; }
    void Afficher() override
    {
        Affiche = true;
        *FJournal << QStringLiteral("afficher");
    }
    void Masquer() override
    {
        Affiche = false;
        *FJournal << QStringLiteral("masquer");
    }
    bool Affiche = false;

private:
    QStringList* FJournal;
};

class TFabriqueProgressionsEssai : public TAvecInterfaces<TObjetInterfacable, IFabriqueProgressionsServeur>
{
    VW_CLASS(TFabriqueProgressionsEssai, TObjetInterfacable)
public:
    TFabriqueProgressionsEssai() : inherited(true) {}
    RefPtr<IProgression> CreerProgression(TVWPatienceOptions AOptions, const QString& ACaption) override
    {
        Journal << QStringLiteral("creer %1 %2").arg(ACaption).arg(AOptions.Octets()[0]);
        return RefPtr<IProgression>(NewObject<TProgressionServeurEssai>(&Journal));
    }
    QStringList Journal;
};

class TServeurEssai : public TGestionServeurAdministreSignale
{
    VW_CLASS(TServeurEssai, TGestionServeurAdministreSignale)
public:
    using inherited::inherited;
    TCollectionAffichage* CreerCollectionAffichage() override { return new TCollectionAffichage(); }
};

// Registers an extension for the test's duration.
template <typename I>
struct TExtensionEssai
{
    explicit TExtensionEssai(I* AExtension)
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->template Ajouter<I>(AExtension);
    }
    ~TExtensionEssai() { TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<I>()); }
};

// The servers' clock at a value the test sets, while it lives.
struct THorlogeEssai
{
    THorlogeEssai() { DefinirHorlogeServeursAdministres([this] { return Maintenant; }); }
    ~THorlogeEssai() { DefinirHorlogeServeursAdministres({}); }
    uint64_t Maintenant = 1000000;
};

RefPtr<IInformationApplication> InformationEssai(const TypeVersion& AVersion,
                                                 TypeGenreApplicationVelloria AGenre = TypeGenreApplicationVelloria::GAV_AdminServeurDonnees,
                                                 TypeProduitVelloriaWorks AProduit = TypeProduitVelloriaWorks::PVW_MD,
                                                 TypePaysDistribution APays = TypePaysDistribution::FRANCE);
