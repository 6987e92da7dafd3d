#include "console/files/ChoixFichierADistance.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "console/files/VWDialogueSystemeFichiers.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "servers/GestionServeurAdministreSignale.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

VW_RESOURCESTRING(SChoixDistAnnuler, "&Annuler");
VW_RESOURCESTRING(SChoixDistSelectionner, "&Sélectionner");
VW_RESOURCESTRING(SChoixDistFermer, "Fermer");
VW_RESOURCESTRING(SChoixDistChoixRepertoire, "Choix d'un répertoire");
VW_RESOURCESTRING(SChoixDistSelectionnerRepertoire, "Veuillez sélectionner un répertoire");
VW_RESOURCESTRING(SChoixDistSelectionnerFichier, "Veuillez sélectionner un fichier");
VW_RESOURCESTRING(SChoixDistExplorateurFichiers, "Explorateur de fichiers");
VW_RESOURCESTRING(SChoixDistRemplacerFichier, "%s\r\nVoulez-vous remplacer ce fichier ?");
VW_RESOURCESTRING(SChoixDistNomFichierInvalide, "Un nom de fichier ne peut pas contenir les caractères suivants : %s");
VW_RESOURCESTRING(SChoixDistFournirNomFichier, "Vous devez fournir un nom de fichier");
VW_RESOURCESTRING(SChoixDistRepertoireInaccessible,
                  "%s\r\nRépertoire inaccessible par le serveur\r\nVous devez sélectionner un répertoire existant");
VW_RESOURCESTRING(SChoixDistFichierInaccessible, "%s\r\nFichier inaccessible par le serveur\r\nVérifiez le nom du fichier et réessayez");
VW_RESOURCESTRING(SChoixDistSystemeFichiersIndisponible, "Ce serveur ne donne pas accès à ses fichiers.");

namespace {

QString DossierDuChemin(const QString& AChemin)
{
    const qsizetype i = std::max(AChemin.lastIndexOf(u'\\'), AChemin.lastIndexOf(u'/'));
    return i < 0 ? QString() : AChemin.left(i + 1);
}

QString NomDuChemin(const QString& AChemin)
{
    const qsizetype i = std::max(AChemin.lastIndexOf(u'\\'), AChemin.lastIndexOf(u'/'));
    return i < 0 ? AChemin : AChemin.mid(i + 1);
}

// A name without a folder is joined to the folder; one with a folder keeps it.
QString Faire(const QString& ADossier, const QString& ANom)
{
    if (ADossier.isEmpty() || !DossierDuChemin(ANom).isEmpty()) return ANom;
    const QChar s = ADossier.contains(u'\\') ? u'\\' : u'/';
    return (ADossier.endsWith(s) ? ADossier : ADossier + s) + ANom;
}

// The extension added when the name has none ("." supplied).
QString AvecExtension(const QString& AChemin, const QString& AExtension)
{
    if (AExtension.isEmpty() || NomDuChemin(AChemin).contains(u'.')) return AChemin;
    return AChemin + (AExtension.startsWith(u'.') ? AExtension : QStringLiteral(".") + AExtension);
}

QString SansSeparateurFinalDistant(const QString& AChemin)
{
    QString r = AChemin;
    while (r.size() > 1 && (r.endsWith(u'\\') || r.endsWith(u'/'))) r.chop(1);
    return r;
}

int32_t Montrer(TFicheChoixRepertoireOuFichierADistance& AFiche)
{
    return AFiche.exec();
}

} // namespace

// --- the entity's guard

TGardeEntiteAdministrable::TGardeEntiteAdministrable(TEntiteAdministrable* AEntite)
    : FEntite(AEntite), FVivant(AEntite ? std::make_unique<QObject>() : nullptr)
{
    if (FEntite)
        FEntite->GetInvocateurAvantDestruction()->Abonner(
            TEvenementAvantDestructionEntite::De<&TGardeEntiteAdministrable::AvantDestruction>(this), false);
}

TGardeEntiteAdministrable::~TGardeEntiteAdministrable()
{
    if (FVivant && FEntite)
        FEntite->GetInvocateurAvantDestruction()->Desabonner(
            TEvenementAvantDestructionEntite::De<&TGardeEntiteAdministrable::AvantDestruction>(this));
}

void TGardeEntiteAdministrable::AvantDestruction(TEntiteAdministrable* AEntite)
{
    if (AEntite != FEntite || !FVivant) return;
    FEntite->GetInvocateurAvantDestruction()->Desabonner(
        TEvenementAvantDestructionEntite::De<&TGardeEntiteAdministrable::AvantDestruction>(this));
    FVivant.reset();
}

// --- the window

TFicheChoixRepertoireOuFichierADistance::TFicheChoixRepertoireOuFichierADistance(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("FicheChoixRepertoireOuFichierADistance"));
    setWindowTitle(LoadResString(SChoixDistChoixRepertoire));
    auto* couche = new QVBoxLayout(this);
    FExplorateur = new TFrameExplorateurADistance(this);
    couche->addWidget(FExplorateur, 1);
    FPanelBoutons = new QWidget(this);
    auto* boutons = new QHBoxLayout(FPanelBoutons);
    boutons->setContentsMargins(5, 5, 5, 5);
    boutons->addStretch(1);
    FBtnAnnuler = new QPushButton(LoadResString(SChoixDistAnnuler), FPanelBoutons);
    FBtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    FBtnValider = new QPushButton(LoadResString(SChoixDistSelectionner), FPanelBoutons);
    FBtnValider->setObjectName(QStringLiteral("BtnValider"));
    FBtnValider->setDefault(true);
    boutons->addWidget(FBtnAnnuler);
    boutons->addWidget(FBtnValider);
    couche->addWidget(FPanelBoutons);
    connect(FBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(FBtnValider, &QPushButton::clicked, this, [this] { BtnValiderClick(); });
    resize(900, 560);
    setMinimumSize(600, 400);
}

void TFicheChoixRepertoireOuFichierADistance::Initialiser(const TRequetesSystemeFichierADistance& ARequetes, QObject* AGarde,
                                                          const QString& ACheminInitial, const TypeDefinitionsFiltre& AFiltres,
                                                          bool AFichierAEcrire, bool AFichiersCaches)
{
    FRequetes = ARequetes;
    FRequetes.SetGarde(AGarde);
    FGarde = AGarde;
    FChemin = ACheminInitial;
    FFiltres = AFiltres;
    FOptions = (AFichierAEcrire ? OptionsExplorateur::NomSaisissable : 0) | (AFichiersCaches ? OptionsExplorateur::FichiersCaches : 0);
}

void TFicheChoixRepertoireOuFichierADistance::showEvent(QShowEvent* AEvenement)
{
    QDialog::showEvent(AEvenement);
    if (FInitialise) return;
    FInitialise = true;
    if (FFiltres.NombreFiltres() > 0) FOptions |= OptionsExplorateur::ModeFichier;
    FExplorateur->SetContexte(FRequetes, FGarde.data());
    try {
        FExplorateur->Initialiser(FChemin, FOptions, FFiltres,
                                  [this](const QString& AChemin, bool AValider) { SurSelection(AChemin, AValider); });
    } catch (const EAbort&) {
        reject();
    } catch (const std::exception& e) {
        MessageInformationSansTitre(QString::fromUtf8(e.what()));
    }
}

void TFicheChoixRepertoireOuFichierADistance::SurSelection(const QString& AChemin, bool AValiderMaintenant)
{
    FChemin = AChemin;
    FBtnValider->setEnabled(!AChemin.isEmpty());
    if (AValiderMaintenant) BtnValiderClick();
}

void TFicheChoixRepertoireOuFichierADistance::BtnValiderClick()
{
    if (!(FOptions & OptionsExplorateur::ModeFichier)) {
        accept();
        return;
    }
    const bool aEcrire = FOptions & OptionsExplorateur::NomSaisissable;
    const QPointer<TFicheChoixRepertoireOuFichierADistance> soi(this);
    try {
        const bool accessible = FRequetes.EstUnCheminAccessible(FChemin, true, false);
        if (!soi) return;
        if (accessible) {
            if (!aEcrire) {
                accept();
                return;
            }
            QString erreur;
            if (FRequetes.TesterDroitEcritureFichier(FChemin, erreur)) {
                if (MessageConfirmation(Format(LoadResString(SChoixDistRemplacerFichier), {FChemin}), windowTitle()) == mrYes) accept();
            } else {
                MessageInformation(erreur, QString());
            }
            return;
        }
        if (!aEcrire) {
            MessageInformation(Format(LoadResString(SChoixDistFichierInaccessible), {FChemin}), windowTitle());
            return;
        }
        const QString nom = NomDuChemin(FChemin);
        if (std::any_of(nom.begin(), nom.end(), [](QChar c) { return CaracteresInterditsNom.contains(c); })) {
            QStringList l;
            for (QChar c : CaracteresInterditsNom) l << QString(c);
            MessageInformationSansTitre(Format(LoadResString(SChoixDistNomFichierInvalide), {l.join(u' ')}));
            return;
        }
        const QString dossier = DossierDuChemin(FChemin);
        if (!dossier.isEmpty() && FRequetes.EstUnCheminAccessible(dossier, false, false)) {
            if (nom.isEmpty()) MessageInformation(LoadResString(SChoixDistFournirNomFichier), windowTitle());
            else accept();
        } else {
            MessageInformation(Format(LoadResString(SChoixDistRepertoireInaccessible), {dossier}), windowTitle());
        }
    } catch (const EAbort&) {
        if (soi) reject();
    } catch (const std::exception& e) {
        if (soi) MessageInformation(QString::fromUtf8(e.what()), windowTitle());
    }
}

bool ChoisirRepertoireADistance(const TRequetesSystemeFichierADistance& ARequetes, QObject* AGarde, const QString& ATitre,
                                const QString& ALibelleBouton, QString& AChemin)
{
    TFicheChoixRepertoireOuFichierADistance fiche(GetFichePremierPlan());
    fiche.setWindowTitle(ATitre.isEmpty() ? LoadResString(SChoixDistSelectionnerRepertoire) : ATitre);
    if (!ALibelleBouton.isEmpty()) fiche.BtnValider()->setText(ALibelleBouton);
    fiche.Initialiser(ARequetes, AGarde, AChemin, TypeDefinitionsFiltre{}, false, false);
    if (Montrer(fiche) != QDialog::Accepted) return false;
    AChemin = fiche.Chemin();
    return true;
}

bool ChoisirFichierADistance(const TRequetesSystemeFichierADistance& ARequetes, QObject* AGarde,
                             const TypeDefinitionsFiltre& AFiltres, const QString& ATitre, const QString& ALibelleBouton,
                             QString& AChemin, bool ASauvegarde, bool AFichiersCaches)
{
    TFicheChoixRepertoireOuFichierADistance fiche(GetFichePremierPlan());
    fiche.setWindowTitle(ATitre.isEmpty() ? LoadResString(SChoixDistSelectionnerFichier) : ATitre);
    if (!ALibelleBouton.isEmpty()) fiche.BtnValider()->setText(ALibelleBouton);
    TypeDefinitionsFiltre filtres = AFiltres;
    // file mode needs a kind: all files when the caller gave none
    if (filtres.NombreFiltres() == 0) filtres.FDefinitions << TypeDefinitionFiltre::Create(QString(), QStringLiteral(".*"));
    fiche.Initialiser(ARequetes, AGarde, AChemin, filtres, ASauvegarde, AFichiersCaches);
    if (Montrer(fiche) != QDialog::Accepted) return false;
    AChemin = fiche.Chemin();
    return true;
}

void OuvrirExplorateurADistance(const TRequetesSystemeFichierADistance& ARequetes, QObject* AGarde, const QString& AChemin)
{
    TFicheChoixRepertoireOuFichierADistance fiche(GetFichePremierPlan());
    fiche.setWindowTitle(LoadResString(SChoixDistExplorateurFichiers));
    fiche.BtnValider()->hide();
    fiche.BtnAnnuler()->setText(LoadResString(SChoixDistFermer));
    TypeDefinitionsFiltre filtres;
    filtres.FDefinitions << TypeDefinitionFiltre::Create(QString(), QStringLiteral(".*"));
    fiche.Initialiser(ARequetes, AGarde, AChemin, filtres, false, false);
    Montrer(fiche);
}

TRequetesSystemeFichierADistance RequetesSystemeFichiers(TGestionServeurAdministreSignale* AServeur, const QString& ACible)
{
    RefPtr<IServiceNotifSystemeFichierADistance> service;
    if (!AServeur || !AServeur->Interlocuteur || !AServeur->TryGetService(service))
        throw Exception(LoadResString(SChoixDistSystemeFichiersIndisponible));
    const RefPtr<TAbonnementsSystemeFichiers> abonnements =
        AServeur->Interlocuteur->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<IServiceNotifSystemeFichierADistance>();
    return TRequetesSystemeFichierADistance(service.Get(), abonnements.Get(), ACible);
}

// --- the remote choosers

TGUIChoixFichierADistance::TGUIChoixFichierADistance(TGestionServeurAdministreSignale* AServeur)
    : inherited(true), FGarde(std::make_unique<TGardeEntiteAdministrable>(AServeur)), FServeur(AServeur)
{
}

TGUIChoixFichierADistance::TGUIChoixFichierADistance(const TRequetesSystemeFichierADistance& ARequetes)
    : inherited(true), FRequetes(ARequetes)
{
}

TRequetesSystemeFichierADistance TGUIChoixFichierADistance::Requetes()
{
    if (FRequetes) {
        TRequetesSystemeFichierADistance r = *FRequetes;
        r.SetCible(FCible);
        return r;
    }
    if (!FGarde->Entite()) throw EAbort(QString());
    TRequetesSystemeFichierADistance r = RequetesSystemeFichiers(FServeur, FCible);
    r.SetGarde(FGarde->Vivant());
    return r;
}

bool TGUIChoixFichierADistance::Choisir(QString& ANomFichier, const QString& ATitre, const QString& ALibelleBouton,
                                        const QString& ARepertoireInitial, const QString& AExtension,
                                        const TypeDefinitionsFiltre& AFiltres, bool ASauvegarde, bool ACaches)
{
    QString chemin = Faire(ARepertoireInitial.isEmpty() ? FDernierRepertoire : ARepertoireInitial, ANomFichier);
    if (!ChoisirFichierADistance(Requetes(), FGarde ? FGarde->Vivant() : nullptr, AFiltres, ATitre, ALibelleBouton, chemin,
                                 ASauvegarde, ACaches))
        return false;
    ANomFichier = AvecExtension(chemin, AExtension);
    FDernierRepertoire = DossierDuChemin(ANomFichier);
    return true;
}

bool TGUIChoixFichierADistance::ChoisirFichier(QString& ANomFichier, bool, const QString& ATitre, const QString& ALibelleBouton,
                                               const QString& ARepertoireInitial, const QString& AExtension,
                                               const TypeDefinitionsFiltre& AFiltres, bool AFichiersCaches)
{
    return Choisir(ANomFichier, ATitre, ALibelleBouton, ARepertoireInitial, AExtension, AFiltres, false, AFichiersCaches);
}

bool TGUIChoixFichierADistance::ChoisirFichierPourSauvegarde(QString& ANomFichier, bool, const QString& ATitre,
                                                             const QString& ALibelleBouton, const QString& ARepertoireInitial,
                                                             const QString& AExtension, const TypeDefinitionsFiltre& AFiltres)
{
    return Choisir(ANomFichier, ATitre, ALibelleBouton, ARepertoireInitial, AExtension, AFiltres, true, false);
}

bool TGUIChoixFichierADistance::FichierExiste(const QString& ANomFichier, bool AOption)
{
    if (!AOption) return Requetes().EstUnCheminAccessible(SansSeparateurFinalDistant(ANomFichier), true, false);
    return Requetes().EstUnCheminAccessible(DossierDuChemin(ANomFichier), false, true);
}

bool TGUIChoixFichierADistance::LireFichier(const QString& ANomFichier, QByteArray& AOctets)
{
    AOctets = Requetes().RecupererContenuFichier(ANomFichier);
    return !AOctets.isEmpty();
}

bool TGUIChoixFichierADistance::EcrireFichier(const QString& ANomFichier, const QByteArray& AOctets, bool)
{
    return Requetes().EnregistrerContenuFichier(ANomFichier, AOctets);
}

TGUIChoixRepertoireADistance::TGUIChoixRepertoireADistance(TGestionServeurAdministreSignale* AServeur)
    : inherited(true), FGarde(std::make_unique<TGardeEntiteAdministrable>(AServeur)), FServeur(AServeur)
{
}

TGUIChoixRepertoireADistance::TGUIChoixRepertoireADistance(const TRequetesSystemeFichierADistance& ARequetes)
    : inherited(true), FRequetes(ARequetes)
{
}

TRequetesSystemeFichierADistance TGUIChoixRepertoireADistance::Requetes()
{
    if (FRequetes) {
        TRequetesSystemeFichierADistance r = *FRequetes;
        r.SetCible(FCible);
        return r;
    }
    if (!FGarde->Entite()) throw EAbort(QString());
    TRequetesSystemeFichierADistance r = RequetesSystemeFichiers(FServeur, FCible);
    r.SetGarde(FGarde->Vivant());
    return r;
}

bool TGUIChoixRepertoireADistance::ChoisirRepertoire(QString& AChemin, bool, const QString& ATitre, const QString& ALibelleBouton)
{
    QString chemin = AChemin.isEmpty() ? FDernierRepertoire : AChemin;
    if (!ChoisirRepertoireADistance(Requetes(), FGarde ? FGarde->Vivant() : nullptr, ATitre, ALibelleBouton, chemin)) return false;
    AChemin = chemin;
    FDernierRepertoire = chemin;
    return true;
}

bool TGUIChoixRepertoireADistance::RepertoireValide(const QString& AChemin, bool AAvecDroitEcriture)
{
    return Requetes().EstUnCheminAccessible(AChemin, false, AAvecDroitEcriture);
}

void TGUIChoixRepertoireADistance::OuvrirExplorateur(const QString& AChemin)
{
    OuvrirExplorateurADistance(Requetes(), FGarde ? FGarde->Vivant() : nullptr, AChemin);
}

// --- the factory

RefPtr<IGUIChoixFichier> TFabriqueChoixSystemeFichiers::CreerChoixFichierLocal(bool AOption)
{
    const uint32_t options =
        AOption ? OptionsDialogueFichiers::MasquerLectureSeule | OptionsDialogueFichiers::RedimensionnementPermis : 0;
    return RefPtr<IGUIChoixFichier>(NewObject<TGUIChoixFichierLocal>(options));
}

RefPtr<IGUIChoixRepertoire> TFabriqueChoixSystemeFichiers::CreerChoixRepertoireLocal(bool AOption)
{
    return RefPtr<IGUIChoixRepertoire>(NewObject<TGUIChoixRepertoireLocal>(AOption));
}

RefPtr<IGUIChoixFichier> TFabriqueChoixSystemeFichiers::CreerChoixFichierADistance(TGestionServeurAdministreSignale* AServeur, bool)
{
    return RefPtr<IGUIChoixFichier>(NewObject<TGUIChoixFichierADistance>(AServeur));
}

RefPtr<IGUIChoixRepertoire> TFabriqueChoixSystemeFichiers::CreerChoixRepertoireADistance(TGestionServeurAdministreSignale* AServeur,
                                                                                          bool)
{
    return RefPtr<IGUIChoixRepertoire>(NewObject<TGUIChoixRepertoireADistance>(AServeur));
}

void DeclarerChoixSystemeFichiers()
{
    const RefPtr<IFabriqueChoixSystemeFichiers> fabrique(NewObject<TFabriqueChoixSystemeFichiers>());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IFabriqueChoixSystemeFichiers>(fabrique.Get());
}
