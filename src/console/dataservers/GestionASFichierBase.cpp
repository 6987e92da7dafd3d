#include "console/dataservers/GestionASFichierBase.h"
#include "console/dataservers/CheminsServeur.h"
#include "console/dataservers/FicheMDParametresArchiveEtCompacter.h"
#include "console/dataservers/FicheParametresAutorisations.h"

#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "database/base/SessionDeTravail.h"
#include "diagnostics/EcranTrace.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "sessions/types/ExceptionsAdministration.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <memory>

VW_RESOURCESTRING(SFBOuvertureBaseServeurImpossible, "Ouverture impossible");
VW_RESOURCESTRING(SFBConversionBaseImpossible, "Conversion impossible !");
VW_RESOURCESTRING(SFBArchivageBaseImpossible, "Archivage impossible");
VW_RESOURCESTRING(SFBBaseChargeeAvecErreurs, "La base a peut-être été chargée avec des erreurs :");
VW_RESOURCESTRING(SFBFichierSurLecteurReseau, "Il est fortement déconseillé de mettre en service un fichier positionné sur un lecteur réseau.\r\n\r\nConfirmez-vous malgré tout l'utilisation de ce fichier ?");
VW_RESOURCESTRING(SFBFiltreBases, "Bases");
VW_RESOURCESTRING(SFBBoutonEnregistrer, "&Enregistrer");
VW_RESOURCESTRING(SFBTitreOuvrir, "Ouvrir");
VW_RESOURCESTRING(SFBTitreCreerBase, "Créer une base");
VW_RESOURCESTRING(SFBTitreEnregistrerSous, "Enregistrer sous");
VW_RESOURCESTRING(SFBTitreEnregistrerBaseSous, "Enregistrer la base sous");
VW_RESOURCESTRING(SFBFiltreFichiersArchives, "Fichiers archives");
VW_RESOURCESTRING(SFBFiltreFichiersArchivesSecurisees, "Fichiers archives sécurisées");
VW_RESOURCESTRING(SFBFiltreArchives, "Archives");
VW_RESOURCESTRING(SFBFiltreSauvegardes, "Sauvegardes");
VW_RESOURCESTRING(SFBTitreArchiverEtCompacter, "Archiver et compacter une base");
VW_RESOURCESTRING(SFBTitrePreparerAnneeSuivante, "Préparer l'année suivante");
VW_RESOURCESTRING(SFBAvertissementPreparerAnneeSuivante, "Cette commande ne doit être activée qu'en fin d'année scolaire.\r\nElle stocke dans un fichier toutes les données nécessaires pour préparer l'année suivante (données de notation, photos, QCM, modèles de documents, ...)\r\nSelon le contenu de votre base, cette opération peut prendre plusieurs minutes.");
VW_RESOURCESTRING(SFBSuffixePreparerAnneeSuivante, "_PréparerLAnneeSuivante");
VW_RESOURCESTRING(SFBTitreArchiveARecuperer, "Choix d'une archive à récupérer");
VW_RESOURCESTRING(SFBTitreOuvrirSauvegardeOuArchive, "Ouvrir une sauvegarde ou une archive");
VW_RESOURCESTRING(SFBTitreDechiffrer, "Déchiffrer une sauvegarde ou une archive sécurisée");
VW_RESOURCESTRING(SFBPasUneArchiveSecurisee, "Ce fichier n'est pas une archive sécurisée");
VW_RESOURCESTRING(SFBBaseExempleArchivee, "Il n'est pas possible d'ouvrir une base exemple archivée.");
VW_RESOURCESTRING(SFBTitreCopieBaseExemple, "Personnalisez la base exemple en travaillant sur une copie");
VW_RESOURCESTRING(SFBEcritureFichierImpossible, "Le fichier %0:s n'a pas pu être écrit : %1:s");
VW_RESOURCESTRING(SFBActionOuvrirBase, "Ouvrir une base...");
VW_RESOURCESTRING(SFBActionNouvelleBase, "Nouvelle base...");
VW_RESOURCESTRING(SFBActionFermerBase, "Fermer la base");
VW_RESOURCESTRING(SFBActionEnregistrer, "Enregistrer");
VW_RESOURCESTRING(SFBActionEnregistrerSous, "Enregistrer sous...");
VW_RESOURCESTRING(SFBActionConvertir, "Convertir une base...");
VW_RESOURCESTRING(SFBActionCopie, "Créer une copie de la base...");
VW_RESOURCESTRING(SFBActionArchiveCompressee, "Archiver et compacter la base...");
VW_RESOURCESTRING(SFBActionArchiveChiffree, "Fabriquer une archive sécurisée...");
VW_RESOURCESTRING(SFBActionPreparerAnneeSuivante, "Préparer l'année suivante...");
VW_RESOURCESTRING(SFBActionRecupererCompactee, "Récupérer une base compactée...");
VW_RESOURCESTRING(SFBActionRecupererChiffree, "Ouvrir une sauvegarde ou une archive...");
VW_RESOURCESTRING(SFBActionDechiffrer, "Déchiffrer une sauvegarde ou une archive...");
VW_RESOURCESTRING(SFBActionBaseExemple, "Ouvrir une base exemple...");

namespace {

const char* const ExtensionsArchives[] = {".arch.zip", ".sauv.zip", ".archs", ".sauvs", ".zips", ".zip"};

TypeDefinitionsFiltre Filtres(std::initializer_list<std::pair<QString, const char*>> ADefinitions, bool AAvecTous)
{
    QList<TypeDefinitionFiltre> d;
    for (const auto& [titre, extension] : ADefinitions) d << TypeDefinitionFiltre::Create(titre, QLatin1String(extension));
    return TypeDefinitionsFiltre::Create(d, AAvecTous);
}

// The caption of a failure: the server's own title when it gave one.
void MontrerErreur(const std::exception& E, const QString& ATitreParDefaut)
{
    if (dynamic_cast<const EAbort*>(&E)) return;
    if (const auto* e = dynamic_cast<const EExceptionGestionFichierADistance*>(&E))
        MessageInformation(e->Message(), e->Titre().isEmpty() ? ATitreParDefaut : e->Titre());
    else
        MessageInformation(TexteException(E), ATitreParDefaut);
}

// A missing service is the caller's; any other failure is shown here.
template <typename F>
void Executer(F&& AOperation, const QString& ATitreParDefaut)
{
    try {
        AOperation();
    } catch (const EProxyNonRecense_GraveNePasIgnorer&) {
        throw;
    } catch (const std::exception& e) {
        MontrerErreur(e, ATitreParDefaut);
    }
}

bool EstCheminUnc(const QString& ANom)
{
    return ANom.startsWith(QStringLiteral("\\\\"));
}

// The console's lock after inactivity is off while the server loads a base.
class TSuspensionVerrouillage
{
public:
    explicit TSuspensionVerrouillage(IVerrouillageAdministrationAuthentification* AVerrou) : FVerrou(AVerrou)
    {
        if (FVerrou) FVerrou->ActiverControleActivite(false);
    }
    ~TSuspensionVerrouillage()
    {
        if (FVerrou) FVerrou->ActiverControleActivite(true);
    }
    TSuspensionVerrouillage(const TSuspensionVerrouillage&) = delete;
    TSuspensionVerrouillage& operator=(const TSuspensionVerrouillage&) = delete;

private:
    RefPtr<IVerrouillageAdministrationAuthentification> FVerrou;
};

} // namespace

TGestionASFichierBase::TGestionASFichierBase(TGestionServeurAdministreSignale* AServeur, IFournisseurInfosFichier* AFournisseurInfosFichier)
    : inherited(false), FServeur(AServeur), FFournisseurInfosFichier(AFournisseurInfosFichier)
{
    ToucheMajEnfoncee = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); };
    ChoisirArchiveLocale = [](QString& ANom, TypeFichiersAnnexesArchives AProposes, TypeFichiersAnnexesArchives& AChoisis,
                              const TypeDefinitionsFiltre& AFiltres, const QString& AExtension, const QString& ADossier) {
        return ChoisirFichierArchiveAvecContenu(ANom, AProposes, AChoisis, AFiltres, AExtension, ADossier, LoadResString(SFBTitreEnregistrerSous),
                                                0, nullptr);
    };
    AServeur->EnregistrerObjet(StaticClass(), this, true, true, true);
    AServeur->GetInvocateurAbonnes()->Abonner(TEvenementServeurAdministre::De<&TGestionASFichierBase::SurEvenementServeur>(this), false);
    CreerActions();
}

bool TGestionASFichierBase::BeforeDestruction()
{
    if (FServeur)
        FServeur->GetInvocateurAbonnes()->Desabonner(TEvenementServeurAdministre::De<&TGestionASFichierBase::SurEvenementServeur>(this));
    FServeur = nullptr;
    qDeleteAll(FActions);
    FActions.clear();
    return inherited::BeforeDestruction();
}

void TGestionASFichierBase::CreerActions()
{
    const auto ajouter = [this](const char* ANom, const QString& ATexte, std::function<void()> AExecuter) {
        auto* a = new TAction();
        a->setObjectName(QLatin1String(ANom));
        a->setText(ATexte);
        // a missing service stops the action; the band shows nothing more
        QObject::connect(a, &QAction::triggered, a, [AExecuter = std::move(AExecuter)] {
            try {
                AExecuter();
            } catch (const std::exception& e) {
                if (!dynamic_cast<const EAbort*>(&e)) MessageInformationSansTitre(TexteException(e));
            }
        });
        FActions << a;
    };
    ajouter("ActionOuvrirBase", LoadResString(SFBActionOuvrirBase), [this] { OuvrirBase(); });
    ajouter("ActionNouvelleBase", LoadResString(SFBActionNouvelleBase), [this] { CreerBase(); });
    ajouter("ActionFermerBase", LoadResString(SFBActionFermerBase), [this] { FermerBase(); });
    ajouter("ActionEnregistrer", LoadResString(SFBActionEnregistrer), [this] { EnregistrerBase(); });
    ajouter("ActionEnregistrerSous", LoadResString(SFBActionEnregistrerSous), [this] { EnregistrerBaseSous(); });
    ajouter("ActionConvertirUneBase", LoadResString(SFBActionConvertir), [this] { ConvertirBase(); });
    ajouter("ActionCreerUneCopieDeLaBase", LoadResString(SFBActionCopie), [this] { CreerCopieBase(); });
    ajouter("ActionFabriquerArchiveBaseCompressee", LoadResString(SFBActionArchiveCompressee), [this] { FabriquerArchive(true); });
    ajouter("ActionFabriquerArchiveBaseChiffree", LoadResString(SFBActionArchiveChiffree), [this] { FabriquerArchive(false); });
    ajouter("ActionPreparerAnneeSuivante", LoadResString(SFBActionPreparerAnneeSuivante), [this] { PreparerAnneeSuivante(); });
    ajouter("ActionRecupererBaseCompactee", LoadResString(SFBActionRecupererCompactee), [this] { RecupererBaseCompactee(QString()); });
    ajouter("ActionRecupererBaseChiffree", LoadResString(SFBActionRecupererChiffree), [this] { OuvrirSauvegardeOuArchive(); });
    ajouter("ActionDechiffrerSeulement", LoadResString(SFBActionDechiffrer), [this] { DechiffrerArchive(); });
    ajouter("ActionOuvrirBaseExemple", LoadResString(SFBActionBaseExemple), [this] {
        if (auto* e = dynamic_cast<TGestionServeurAdministreServeurMD*>(FServeur)) e->OuvrirBaseExemple();
    });
}

TAction* TGestionASFichierBase::Action(const QString& ANom) const
{
    for (TAction* a : FActions)
        if (a->objectName() == ANom) return a;
    return nullptr;
}

RefPtr<IServiceASFichierBase> TGestionASFichierBase::Service()
{
    if (!FServeur) throw EAbort();
    return FServeur->GetService<IServiceASFichierBase>();
}

void TGestionASFichierBase::ForcerActualisation()
{
    if (FServeur) FServeur->ForcerActualisation(false, 0, 0);
}

void TGestionASFichierBase::SurEvenementServeur(TGestionServeurAdministre* AServeur, TypeEvenementServeurAdministre AEvenement)
{
    if (AEvenement == TypeEvenementServeurAdministre::ESAd_SurModificationLibelles) return;
    if (AServeur == FServeur && AServeur->EstEteint()) FInfosBaseChargee = TypeInfosBaseChargee{};
}

void TGestionASFichierBase::Actualiser()
{
    if (!FServeur || !FServeur->EstAffichee() || FServeur->Verrouille || !LireInfos()) FInfosBaseChargee = TypeInfosBaseChargee{};
}

bool TGestionASFichierBase::LireInfos()
{
    RefPtr<IServiceASFichierBase> service;
    if (!FServeur || !FServeur->TryGetService(service)) return false;
    TypeInfosBaseChargee infos;
    TypeInfosDernieresBasesOuvertesAS recentes;
    service->GetInfos(infos, recentes);
    FInfosBaseChargee = infos;
    FMaxBasesOuvertesMemorisees = recentes.MaxBasesOuvertesMemorisees;
    FMaxBasesOuvertesVisibles = recentes.MaxBasesOuvertesVisibles;
    FDernieresBasesOuvertes = recentes.DernieresBasesOuvertes;
    return true;
}

// ---------------------------------------------------------------- choosers

bool TGestionASFichierBase::ChoisirBaseAOuvrir(QString& ANomFichier, bool ASansFiltre)
{
    const RefPtr<IGUIChoixFichier> choix = FServeur->GetChoixFichier(false, false);
    return choix->ChoisirFichier(ANomFichier, false, LoadResString(SFBTitreOuvrir), QString(), DossierServeur(ANomFichier),
                                 FFournisseurInfosFichier->GetExtensionBase().mid(1), FFournisseurInfosFichier->GetFiltresOuverture(ASansFiltre));
}

bool TGestionASFichierBase::ChoisirFichierAOuvrir(QString& ANomFichier, const QString& ATitre, const QString& ADossier,
                                                  const QString& AExtension, const TypeDefinitionsFiltre& AFiltres)
{
    return FServeur->GetChoixFichier(false, false)->ChoisirFichier(ANomFichier, false, ATitre, QString(), ADossier, AExtension, AFiltres);
}

bool TGestionASFichierBase::ConfirmerCheminReseau(const QString& ANomFichier)
{
    return !EstCheminUnc(ANomFichier) || MessageConfirmation(LoadResString(SFBFichierSurLecteurReseau), QString()) == mrYes;
}

bool TGestionASFichierBase::ChoisirFichierAEnregistrer(bool AForcerLocal, QString& ANomFichier, TypeDefinitionsFiltre AFiltres,
                                                       const QString& AExtension, const QString& ADossier, const QString& ATitre)
{
    const RefPtr<IGUIChoixFichier> choix = FServeur->GetChoixFichier(AForcerLocal, false);
    if (AFiltres.NombreFiltres() == 0)
        AFiltres = TypeDefinitionsFiltre::Create({TypeDefinitionFiltre::Create(LoadResString(SFBFiltreBases), AExtension)}, false);
    // a chooser without a title of its own shows the usual one, in French
    return choix->ChoisirFichierPourSauvegarde(ANomFichier, false, ATitre.isEmpty() ? LoadResString(SFBTitreEnregistrerSous) : ATitre,
                                               LoadResString(SFBBoutonEnregistrer), ADossier, AExtension, AFiltres);
}

bool TGestionASFichierBase::ProposerFichierAEnregistrer(bool AForcerLocal, const QString& ANomPropose, const QString& ATitre,
                                                        const TypeDefinitionsFiltre& AFiltres, const QString& AExtension, QString& ANomChoisi)
{
    ANomChoisi = ANomPropose;
    return ChoisirFichierAEnregistrer(AForcerLocal, ANomChoisi, AFiltres, AExtension, DossierServeur(ANomPropose), ATitre);
}

void TGestionASFichierBase::EcrireFichierLocal(const QString& ANomFichier, const QByteArray& AOctets)
{
    QSaveFile f(ANomFichier);
    const auto echec = [&] { throw Exception(Format(LoadResString(SFBEcritureFichierImpossible), {ANomFichier, f.errorString()})); };
    if (!f.open(QIODevice::WriteOnly)) echec();
    if (f.write(AOctets) != AOctets.size()) {
        f.cancelWriting();
        echec();
    }
    if (!f.commit()) echec();
}

// ---------------------------------------------------------------- loads

bool TGestionASFichierBase::ChargerFichierBase(const QString& ANomFichier, const QString& ANomEnregistrerSous, bool AContexteBaseExemple)
{
    const RefPtr<IServiceASFichierBase> service = Service();
    bool charge = false;
    try {
        QString traces;
        service->ChargerBase(ANomFichier, ANomEnregistrerSous, ToucheMajEnfoncee && ToucheMajEnfoncee(), AContexteBaseExemple, traces);
        charge = traces.isEmpty();
        // the server may have loaded it all the same: the refresh below shows what it holds
        if (!charge) {
            // the developers' report of the reading, compared with the last one when it changed
            if (GOptionsLibrairies.netbase.affichageTrace) {
                if (!FTraces)
                    FTraces = RefPtr<IAfficheurTrace>(NewObject<TAfficheurTraceFicheTrace>(
                        FServeur && FServeur->InformationApplication ? FServeur->InformationApplication->GetNomApplication() : QString()));
                FTraces->Afficher(ANomFichier, traces, QStringLiteral("ERREURS LECTURE BASE"), true, 1);
            }
            MessageInformation(LoadResString(SFBBaseChargeeAvecErreurs) + QStringLiteral("\r\n") + traces, LoadResString(SFBOuvertureBaseServeurImpossible));
        }
    } catch (const EExceptionGFADDemandeEnregistrerSous& e) {
        QString nom;
        if (!ProposerFichierAEnregistrer(false, ANomFichier, e.Titre(), {}, FFournisseurInfosFichier->GetExtensionBase(), nom)) return false;
        return ChargerFichierBase(ANomFichier, nom, AContexteBaseExemple);
    } catch (const EProxyNonRecense_GraveNePasIgnorer&) {
        throw;
    } catch (const std::exception& e) {
        MontrerErreur(e, LoadResString(SFBOuvertureBaseServeurImpossible));
    }
    ForcerActualisation();
    return charge;
}

bool TGestionASFichierBase::OuvrirFichierBase(const QString& ANomFichier)
{
    if (!FServeur) return false;
    const TSuspensionVerrouillage suspension(FServeur->Verrouillage.Get());
    return ChargerFichierBase(ANomFichier, QString(), false);
}

void TGestionASFichierBase::OuvrirBase()
{
    if (!FServeur) return;
    QString nom = FInfosBaseChargee.NomFichier;
    if (ChoisirBaseAOuvrir(nom, false) && ConfirmerCheminReseau(nom)) OuvrirFichierBase(nom);
}

void TGestionASFichierBase::OuvrirBaseExemple(const TypeBaseExemple& ABaseExemple)
{
    if (!FServeur) return;
    if (ABaseExemple.EstUneArchive || EstUneArchive(ABaseExemple.NomFichier)) throw Exception(LoadResString(SFBBaseExempleArchivee));
    QString copie;
    if (!ProposerFichierAEnregistrer(false, QString(), LoadResString(SFBTitreCopieBaseExemple), {}, FFournisseurInfosFichier->GetExtensionBase(),
                                     copie))
        return;
    ChargerFichierBase(ABaseExemple.NomFichier, copie, true);
}

// ---------------------------------------------------------------- creation and conversion

void TGestionASFichierBase::CreerBase()
{
    if (!FServeur) return;
    const RefPtr<IServiceASFichierBase> service = Service();
    TypeParametresGrilleNouvelleBase grille;
    try {
        grille = service->GetParametresGrilleNouvelleBase();
    } catch (const EProxyNonRecense_GraveNePasIgnorer&) {
        throw;
    } catch (const std::exception&) {
        grille = ParametresGrilleSelonPays();
    }
    TypeConservationDureeDesCours conservation{};
    if (!ChoisirParametresGrille(false, grille, conservation)) return;
    QString nom;
    if (!ChoisirFichierAEnregistrer(false, nom, {}, FFournisseurInfosFichier->GetExtensionBase(), DossierServeur(FInfosBaseChargee.NomFichier),
                                    LoadResString(SFBTitreCreerBase)))
        return;
    if (!ConfirmerCheminReseau(nom)) return;
    Executer([&] { service->CreerEtChangerDeBaseEnService(nom, grille); }, QString());
    ForcerActualisation();
}

void TGestionASFichierBase::FermerBase()
{
    if (!FServeur) return;
    const RefPtr<IServiceASFichierBase> service = Service();
    Executer([&] { service->FermerBase(); }, QString());
    ForcerActualisation();
}

void TGestionASFichierBase::EnregistrerBase()
{
    if (!FServeur) return;
    const RefPtr<IServiceASFichierBase> service = Service();
    Executer([&] { service->EnregistrerBase(); }, QString());
    ForcerActualisation();
}

void TGestionASFichierBase::EnregistrerBaseSous()
{
    if (!FServeur) return;
    QString nom = FInfosBaseChargee.NomFichier;
    if (!ChoisirFichierAEnregistrer(false, nom, {}, FFournisseurInfosFichier->GetExtensionBase(), QString(), LoadResString(SFBTitreEnregistrerSous)))
        return;
    const RefPtr<IServiceASFichierBase> service = Service();
    Executer([&] { service->EnregistrerBaseSous(nom); }, QString());
    ForcerActualisation();
}

void TGestionASFichierBase::ConvertirBase()
{
    if (!FServeur) return;
    const QString precedente = FInfosBaseChargee.NomFichier;
    FermerBase();
    QString origine = precedente;
    if (!ChoisirBaseAOuvrir(origine, false)) return;
    const RefPtr<IServiceASFichierBase> service = Service();
    TypeParametresGrilleNouvelleBase grille;
    try {
        grille = service->GetParametresGrilleBase(origine);
    } catch (const EProxyNonRecense_GraveNePasIgnorer&) {
        throw;
    } catch (const std::exception&) {
        grille = ParametresGrilleSelonPays();
    }
    TypeConservationDureeDesCours conservation{};
    if (!ChoisirParametresGrille(true, grille, conservation)) return;
    QString destination = origine;
    if (!ChoisirFichierAEnregistrer(false, destination, {}, FFournisseurInfosFichier->GetExtensionBase(), DossierServeur(precedente),
                                    LoadResString(SFBTitreEnregistrerBaseSous)))
        return;
    FermerBase();
    Executer([&] { service->ConvertirEtChangerDeBaseEnService(origine, destination, grille, conservation); },
             LoadResString(SFBConversionBaseImpossible));
    ForcerActualisation();
}

// ---------------------------------------------------------------- copies and archives

void TGestionASFichierBase::CreerCopieBase()
{
    if (!FServeur) return;
    const RefPtr<IServiceASFichierBase> service = Service();
    Executer(
        [&] {
            const QByteArray octets = service->CreerCopieDeLaBase();
            QString nom;
            if (!ProposerFichierAEnregistrer(true, QString(), LoadResString(SFBTitreEnregistrerSous), {}, FFournisseurInfosFichier->GetExtensionBase(),
                                             nom))
                return;
            EcrireFichierLocal(nom, octets);
        },
        LoadResString(SFBArchivageBaseImpossible));
}

int32_t TGestionASFichierBase::ChoisirEmplacement(const QString& ATitre, TypeFichiersAnnexesArchives AProposes,
                                                  TypeFichiersAnnexesArchives& AChoisis)
{
    if (FServeur->EstLocal) return 0;
    std::unique_ptr<TFicheMDParametresArchiveEtCompacter> fiche(CreerFiche<TFicheMDParametresArchiveEtCompacter>(nullptr));
    fiche->setWindowTitle(ATitre);
    fiche->AffecterFichiersProposes(AProposes);
    if (fiche->exec() != mrOk) return -1;
    AChoisis = fiche->FichiersChoisis();
    return fiche->SurServeur() ? 1 : 2;
}

void TGestionASFichierBase::FabriquerArchive(bool ACompressee)
{
    if (!FServeur) return;
    const TypeFichiersAnnexesArchives proposes = FFournisseurInfosFichier->GetFichiersAnnexesProposes();
    TypeFichiersAnnexesArchives choisis;
    const int32_t place = ChoisirEmplacement(LoadResString(SFBTitreArchiverEtCompacter), proposes, choisis);
    if (place < 0) return;
    const QString extension = ACompressee ? QStringLiteral(".zip") : QStringLiteral(".archs");
    const TypeDefinitionsFiltre filtres = Filtres(
        {{LoadResString(ACompressee ? SFBFiltreFichiersArchives : SFBFiltreFichiersArchivesSecurisees), ACompressee ? ".zip" : ".archs"}}, false);
    const QString propose = SansExtensionServeur(FInfosBaseChargee.NomFichier) + extension;
    const RefPtr<IServiceASFichierBase> service = Service();
    QString choisi;
    QString envoye;
    if (place == 1) {
        if (!ProposerFichierAEnregistrer(false, propose, LoadResString(SFBTitreEnregistrerSous), filtres, extension, choisi)) return;
        envoye = choisi;
    } else {
        choisi = propose;
        TypeFichiersAnnexesArchives coches;
        if (!ChoisirArchiveLocale(choisi, place == 0 ? proposes : TypeFichiersAnnexesArchives{}, coches, filtres, extension,
                                  DossierServeur(propose)))
            return;
        if (place == 0) {
            envoye = choisi;
            choisis = coches;
        }
    }
    TypeFichiersAnnexesArchives types = choisis;
    const TypeFichiersAnnexesArchives imposes = FFournisseurInfosFichier->GetFichiersAnnexesImposes();
    for (int32_t i = TraitsEnum<TypeFichierAnnexeArchive>::Min; i <= TraitsEnum<TypeFichierAnnexeArchive>::Max; ++i)
        if (imposes.Contient(TypeFichierAnnexeArchive(i))) types.Inclure(TypeFichierAnnexeArchive(i));
    Executer(
        [&] {
            const QByteArray octets = service->FabriquerArchiveBase(FInfosBaseChargee.NomFichier, FormatFichierArchive(choisi), envoye, types, 0);
            // written beside the old archive, then renamed over it: a failure keeps it whole
            if (!octets.isEmpty()) EcrireFichierLocal(choisi, octets);
        },
        LoadResString(SFBArchivageBaseImpossible));
}

void TGestionASFichierBase::PreparerAnneeSuivante()
{
    if (!FServeur) return;
    const RefPtr<IServiceASFichierBase> service = Service();
    MessageInformationSansTitre(LoadResString(SFBAvertissementPreparerAnneeSuivante));
    TypeFichiersAnnexesArchives aucun;
    const int32_t place = ChoisirEmplacement(LoadResString(SFBTitrePreparerAnneeSuivante), {}, aucun);
    if (place < 0) return;
    QString nom;
    if (!ProposerFichierAEnregistrer(place != 1, NomFichierPreparerAnneeSuivante(FInfosBaseChargee.NomFichier), LoadResString(SFBTitreEnregistrerSous),
                                     {}, QStringLiteral(".zip"), nom))
        return;
    Executer(
        [&] {
            if (place == 2) {
                const QByteArray octets = service->RecupererFichierPreparerAnneeSuivante();
                if (!octets.isEmpty()) EcrireFichierLocal(nom, octets);
            } else {
                service->EnregistrerFichierPreparerAnneeSuivante(nom);
            }
        },
        LoadResString(SFBArchivageBaseImpossible));
}

// ---------------------------------------------------------------- archives back into bases

QString TGestionASFichierBase::NomBaseDecompactee(const QString& ANomArchive)
{
    QString suffixe = ExtensionServeur(ANomArchive);
    for (const char* s : {".arch.zip", ".sauv.zip"})
        if (ANomArchive.endsWith(QLatin1String(s), Qt::CaseInsensitive)) suffixe = ANomArchive.right(qsizetype(qstrlen(s)));
    return ANomArchive.left(ANomArchive.size() - suffixe.size()) + QStringLiteral("_Archive.mrl");
}

QString TGestionASFichierBase::NomFichierPreparerAnneeSuivante(const QString& ANomBase)
{
    return SansExtensionServeur(NomSansDossierServeur(ANomBase)) + LoadResString(SFBSuffixePreparerAnneeSuivante) + QStringLiteral(".zip");
}

bool TGestionASFichierBase::DecompacterArchive(const QString& ANomArchive, QString& ANomBase)
{
    const QString propose = NomBaseDecompactee(ANomArchive);
    ANomBase = propose;
    if (!ChoisirFichierAEnregistrer(false, ANomBase, {}, FFournisseurInfosFichier->GetExtensionBase(), DossierServeur(propose), QString()))
        return false;
    const RefPtr<IServiceASFichierBase> service = Service();
    bool decompactee = false;
    Executer([&] { decompactee = service->DecompacterArchiveBase(ANomArchive, ANomBase, FFournisseurInfosFichier->GetExtensionBase()); },
             QString());
    return decompactee;
}

bool TGestionASFichierBase::RecupererBaseCompactee(const QString& ANomArchive)
{
    if (!FServeur) return false;
    QString archive = ANomArchive;
    // the server reads the archive: it must exist on the server's machine, not on this one
    if (archive.isEmpty() || !FServeur->GetChoixFichier(false, false)->FichierExiste(archive, false)) {
        archive.clear();
        if (!ChoisirFichierAOuvrir(archive, LoadResString(SFBTitreArchiveARecuperer), QString(), QStringLiteral(".zip"),
                                   Filtres({{LoadResString(SFBFiltreFichiersArchives), ".zip"}}, false)))
            return false;
    }
    QString base;
    if (!DecompacterArchive(archive, base)) return false;
    return OuvrirFichierBase(base);
}

void TGestionASFichierBase::OuvrirSauvegardeOuArchive()
{
    if (!FServeur) return;
    QString initial;
    if (FServeur->EstLocal) CheminInitialSelectionBase(initial, FFournisseurInfosFichier->GetExtensionBase(), QStringLiteral("Exemples\\"), true);
    if (initial.isEmpty()) initial = FInfosBaseChargee.NomFichier;
    QString nom;
    const TypeDefinitionsFiltre filtres = Filtres({{LoadResString(SFBFiltreArchives), ".archs"},
                                                   {LoadResString(SFBFiltreSauvegardes), ".sauvs"},
                                                   {LoadResString(SFBFiltreFichiersArchivesSecurisees), ".zips"}},
                                                  true);
    if (!ChoisirFichierAOuvrir(nom, LoadResString(SFBTitreOuvrirSauvegardeOuArchive), DossierServeur(initial),
                               FFournisseurInfosFichier->GetExtensionBase().mid(1), filtres))
        return;
    if (FormatFichierArchive(nom) != TypeFormatFichierArchive::FA_ArchiveNonCompressee) {
        QString base;
        if (!DecompacterArchive(nom, base)) return;
        nom = base;
    }
    OuvrirFichierBase(nom);
}

void TGestionASFichierBase::DechiffrerArchive()
{
    if (!FServeur) return;
    QString archive;
    const TypeDefinitionsFiltre filtres = Filtres({{LoadResString(SFBFiltreSauvegardes), ".sauvs"},
                                                   {LoadResString(SFBFiltreArchives), ".archs"},
                                                   {LoadResString(SFBFiltreFichiersArchivesSecurisees), ".zips"}},
                                                  true);
    if (!ChoisirFichierAOuvrir(archive, LoadResString(SFBTitreDechiffrer), QString(), FFournisseurInfosFichier->GetExtensionBase().mid(1), filtres))
        return;
    if (FormatFichierArchive(archive) != TypeFormatFichierArchive::FA_ArchiveCompresseeChiffree) {
        MessageInformation(LoadResString(SFBPasUneArchiveSecurisee), QString());
        return;
    }
    QString destination;
    if (!ChoisirFichierAEnregistrer(false, destination, {}, QStringLiteral(".zip"), QString(), QString())) return;
    const RefPtr<IServiceASFichierBase> service = Service();
    Executer([&] { service->DechiffrerArchiveBase(archive, destination); }, QString());
}

bool TGestionASFichierBase::EstUneArchive(const QString& ANomFichier)
{
    const QString n = ANomFichier.toLower();
    for (const char* e : ExtensionsArchives)
        if (n.endsWith(QLatin1String(e))) return true;
    return false;
}

// ---------------------------------------------------------------- recent bases

int32_t TGestionASFichierBase::GetNombreBases()
{
    return int32_t(FDernieresBasesOuvertes.size());
}

QString TGestionASFichierBase::GetCheminBase(int32_t APosition)
{
    return FDernieresBasesOuvertes.value(APosition);
}

void TGestionASFichierBase::SetMaxBasesOuvertesVisibles(int32_t AMax)
{
    if (!FServeur) return;
    try {
        Service()->SetMaxDernieresBasesOuvertesVisibles(AMax);
        ForcerActualisation();
    } catch (const std::exception& e) {
        if (!dynamic_cast<const EAbort*>(&e)) MessageInformationSansTitre(TexteException(e));
    }
}
