/*
 * Drives the dialog that connects to an LDAP directory, shows a dry run of its entries against a
 * table of the user base, then imports them. The settings live in the views, and the format saver
 * carries them to and from FProprietes. Connecting builds a source that the source view owns and
 * FSource merely points to, so both are dropped together. ChargerChamps then rebuilds the
 * associations from the format, and RafraichirChamps attaches source, table and correspondences to
 * the mapping frame; the import reuses the display correspondence made there. Errors from the
 * directory come as exceptions, which SousAttente turns into a message.
 */
#include "console/users/import/FicheImportLDAP.h"
#include "console/users/import/FrameImportSelectionChamps.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "CommunProduits/Affichage/listeselection/VWSelecStd.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "application/RegistreUtilisateur.h"
#include "baseutilisateurs/import/ImportAvecRapport.h"
#include "application/identite/DossiersApplication.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/ResourceString.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QVBoxLayout>

VW_RESOURCESTRING(SImportLDAPTitre, "Import de données depuis un LDAP");
VW_RESOURCESTRING(SLDAPTypeDonnees, "Type de données à importer :");
VW_RESOURCESTRING(SLDAPFormatImport, "Format d'import :");
VW_RESOURCESTRING(SLDAPOuvrir, "Ouvrir");
VW_RESOURCESTRING(SLDAPEnregistrer, "Enregistrer");
VW_RESOURCESTRING(SLDAPConnexionServeur, "Connexion au serveur LDAP :");
VW_RESOURCESTRING(SLDAPURLServeur, "URL du serveur LDAP :");
VW_RESOURCESTRING(SLDAPRacine, "Racine :");
VW_RESOURCESTRING(SLDAPLogin, "Login :");
VW_RESOURCESTRING(SLDAPMotDePasse, "Mot de passe :");
VW_RESOURCESTRING(SLDAPChiffrement, "Chiffrement :");
VW_RESOURCESTRING(SLDAPChiffrementLDAPS, "LDAPS (recommandé)");
VW_RESOURCESTRING(SLDAPChiffrementStartTLS, "StartTLS");
VW_RESOURCESTRING(SLDAPChiffrementAucun, "Aucun (mot de passe en clair)");
VW_RESOURCESTRING(SLDAPAnonyme, "Connexion anonyme");
VW_RESOURCESTRING(SLDAPMemoriserMdp, "Mémoriser le mot de passe");
VW_RESOURCESTRING(SLDAPNoteMemoriserMdp, "chiffré par une clé propre à votre compte ; le fichier du format n'est alors lisible que par vous");
VW_RESOURCESTRING(SLDAPSeConnecter, "Se connecter");
VW_RESOURCESTRING(SLDAPDefinitions, "Définition des rubriques à importer");
VW_RESOURCESTRING(SLDAPObjet, "Objet :");
VW_RESOURCESTRING(SLDAPFiltre, "Filtre (facultatif) :");
VW_RESOURCESTRING(SLDAPAppliquer, "Appliquer");
VW_RESOURCESTRING(SLDAPToutVisualiser, "Visualiser toutes les données");
VW_RESOURCESTRING(SLDAPImporter, "Importer");
VW_RESOURCESTRING(SLDAPFermer, "Fermer");
VW_RESOURCESTRING(SLDAPFermerAuto, "Fermer automatiquement cette fenêtre une fois l'import terminé");
VW_RESOURCESTRING(SLDAPConnexionEnCours, "Connexion au LDAP...");
VW_RESOURCESTRING(SLDAPLectureEnCours, "Lecture des données du LDAP...");
VW_RESOURCESTRING(SLDAPSelectionClasses, "Sélection des Classes");
VW_RESOURCESTRING(SLDAPRapportImport, "Rapport d'import");
VW_RESOURCESTRING(SLDAPConfirmerEnClair,
                  "Sans chiffrement, le mot de passe de l'annuaire circule en clair sur le réseau : toute personne qui "
                  "observe le réseau peut le lire.\r\nVoulez-vous vraiment vous connecter sans chiffrement ?");

// What the directory answered, without any account's detail (scenarios wait on it).
Q_LOGGING_CATEGORY(LogImportLDAP, "console.import.ldap", QtWarningMsg)

const QString TFicheImportLDAP::TexteSelectionMultiple = QStringLiteral("-- Sélection multiple --");

namespace {

// FormShow restores the placement under this path and done() saves it there: both must use the
// same one or the window forgets its place.
const QStringList CheminPlacementLDAP{QStringLiteral("ImportLDAP")};

// The label belongs to AParent, which deletes it; the caller only has to put it in a layout.
TVWLabel* LibelleLDAP(QWidget* AParent, const QString& ATexte)
{
    auto* l = new TVWLabel(AParent);
    l->SetCaption(ATexte);
    return l;
}

// A separator one pixel high, owned by AParent like the labels.
QFrame* TraitLDAP(QWidget* AParent)
{
    auto* t = new QFrame(AParent);
    t->setFixedHeight(1);
    t->setStyleSheet(QStringLiteral("background-color: #B4B4B4;"));
    return t;
}

// The wait window of a directory call, gone in every case.
class TAttenteLDAP
{
public:
    // Qt stacks the override cursors, so this push needs exactly one restore, made in the
    // destructor. An instance therefore has to be a local variable whose scope covers the call it
    // announces.
    explicit TAttenteLDAP(const QString& ATexte)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // No progress window may come back; the wait then comes down to the cursor, which is why
        // each use of FProgression tests it first.
        FProgression = CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, ATexte);
        if (FProgression) {
            FProgression->SetTexteInfo(ATexte);
            FProgression->Afficher();
        }
    }
    ~TAttenteLDAP()
    {
        if (FProgression) FProgression->Masquer();
        QApplication::restoreOverrideCursor();
    }
    // Valid only while the wait lives: whoever hands it to the source must take it back before the
    // scope ends, as BtnImporterClick does.
    IProgression* Progression() const { return FProgression.Get(); }

private:
    RefPtr<IProgression> FProgression;
};

} // namespace

// Lays out the controls and the mapping frame, nothing more. The views, the correspondence and the
// format saver come from InitialiserVues, which has to run before the first show, because FormShow
// uses them without testing them all.
TFicheImportLDAP::TFicheImportLDAP(QObject* AOwner) : inherited(AOwner)
{
    setObjectName(QStringLiteral("FicheImportLDAP"));
    setWindowTitle(LoadResString(SImportLDAPTitre));
    SetResizeable(true);
    SetPosition(TPosition::poMainFormCenter);
    auto* disposition = new QVBoxLayout(Contenu());
    disposition->setContentsMargins(8, 8, 8, 8);
    disposition->setSpacing(4);

    // the kind of data and the format
    auto* haut = new QHBoxLayout;
    haut->addWidget(LibelleLDAP(Contenu(), LoadResString(SLDAPTypeDonnees)));
    CBChoixDonnees = new QComboBox(Contenu());
    CBChoixDonnees->setObjectName(QStringLiteral("CBChoixDonnees"));
    // activated is sent for the user's choice alone, so the setCurrentIndex of ChoisirTable does
    // not come back here and start a second reload.
    QObject::connect(CBChoixDonnees, &QComboBox::activated, this, [this](int) { CBChoixDonneesChange(); });
    haut->addWidget(CBChoixDonnees);
    haut->addSpacing(20);
    haut->addWidget(LibelleLDAP(Contenu(), LoadResString(SLDAPFormatImport)));
    LabelNomFormat = LibelleLDAP(Contenu(), QString());
    LabelNomFormat->setObjectName(QStringLiteral("LabelNomFormat"));
    // the mode's own blue: the dark mode's background would swallow the light mode's
    TFont police = LabelNomFormat->Font();
    police.Color = CouleurLien();
    LabelNomFormat->SetFont(police);
    haut->addWidget(LabelNomFormat, 1);
    BtnLoadFormat = new TVWButton(Contenu());
    BtnLoadFormat->setObjectName(QStringLiteral("BtnLoadFormat"));
    BtnLoadFormat->setText(LoadResString(SLDAPOuvrir));
    BtnLoadFormat->OnClick = TNotifyEvent::De<&TFicheImportLDAP::BtnLoadFormatClick>(this);
    haut->addWidget(BtnLoadFormat);
    BtnSaveFormat = new TVWButton(Contenu());
    BtnSaveFormat->setObjectName(QStringLiteral("BtnSaveFormat"));
    BtnSaveFormat->setText(LoadResString(SLDAPEnregistrer));
    BtnSaveFormat->OnClick = TNotifyEvent::De<&TFicheImportLDAP::BtnSaveFormatClick>(this);
    haut->addWidget(BtnSaveFormat);
    disposition->addLayout(haut);
    disposition->addWidget(TraitLDAP(Contenu()));

    // the connection band
    disposition->addWidget(LibelleLDAP(Contenu(), LoadResString(SLDAPConnexionServeur)));
    auto* connexion = new QGridLayout;
    connexion->setHorizontalSpacing(6);
    // Each field's object name repeats its member's name, so that it can be found from outside by
    // findChild.
    const auto edit = [this](const char* ANom) {
        auto* e = new QLineEdit(Contenu());
        e->setObjectName(QLatin1String(ANom));
        return e;
    };
    EditURL = edit("EditURL");
    EditRacine = edit("EditRacine");
    EditLogin = edit("EditLogin");
    EditPwd = edit("EditPwd");
    EditPwd->setEchoMode(QLineEdit::Password);
    // its button clears the text: the password is never shown
    EditPwd->setClearButtonEnabled(true);
    connexion->addWidget(LibelleLDAP(Contenu(), LoadResString(SLDAPURLServeur)), 0, 0);
    connexion->addWidget(EditURL, 0, 1);
    connexion->addWidget(LibelleLDAP(Contenu(), LoadResString(SLDAPRacine)), 0, 2);
    connexion->addWidget(EditRacine, 0, 3);
    connexion->addWidget(LibelleLDAP(Contenu(), LoadResString(SLDAPLogin)), 1, 0);
    connexion->addWidget(EditLogin, 1, 1);
    connexion->addWidget(LibelleLDAP(Contenu(), LoadResString(SLDAPMotDePasse)), 1, 2);
    connexion->addWidget(EditPwd, 1, 3);
    connexion->addWidget(LibelleLDAP(Contenu(), LoadResString(SLDAPChiffrement)), 2, 0);
    CBChiffrement = new QComboBox(Contenu());
    CBChiffrement->setObjectName(QStringLiteral("CBChiffrement"));
    // The item carries the enumeration's value, and reading or restoring the choice goes through
    // that value. The rows can be reordered or relabelled without changing what a saved format
    // means.
    CBChiffrement->addItem(LoadResString(SLDAPChiffrementLDAPS), int(TypeChiffrementLDAP::LDAPS));
    CBChiffrement->addItem(LoadResString(SLDAPChiffrementStartTLS), int(TypeChiffrementLDAP::StartTLS));
    CBChiffrement->addItem(LoadResString(SLDAPChiffrementAucun), int(TypeChiffrementLDAP::Aucun));
    QObject::connect(CBChiffrement, &QComboBox::activated, this, [this](int) { CBChiffrementChange(); });
    connexion->addWidget(CBChiffrement, 2, 1);
    auto* cases = new QHBoxLayout;
    CBAnonyme = new TVWCheckBox(Contenu());
    CBAnonyme->setObjectName(QStringLiteral("CBAnonyme"));
    CBAnonyme->SetCaption(LoadResString(SLDAPAnonyme));
    CBAnonyme->OnClick = TNotifyEvent::De<&TFicheImportLDAP::CBAnonymeClick>(this);
    cases->addWidget(CBAnonyme);
    cases->addSpacing(10);
    CBMemoriserMdp = new TVWCheckBox(Contenu());
    CBMemoriserMdp->setObjectName(QStringLiteral("CBMemoriserMdp"));
    CBMemoriserMdp->SetCaption(LoadResString(SLDAPMemoriserMdp));
    CBMemoriserMdp->OnClick = TNotifyEvent::De<&TFicheImportLDAP::CBMemoriserMdpClick>(this);
    cases->addWidget(CBMemoriserMdp);
    cases->addStretch(1);
    BtnConnexion = new TVWButton(Contenu());
    BtnConnexion->setObjectName(QStringLiteral("BtnConnexion"));
    BtnConnexion->setText(LoadResString(SLDAPSeConnecter));
    BtnConnexion->OnClick = TNotifyEvent::De<&TFicheImportLDAP::BtnConnexionClick>(this);
    cases->addWidget(BtnConnexion);
    connexion->addLayout(cases, 2, 2, 1, 2);
    LabelMemoriserMdp = LibelleLDAP(Contenu(), u'(' + LoadResString(SLDAPNoteMemoriserMdp) + u')');
    LabelMemoriserMdp->setObjectName(QStringLiteral("LabelMemoriserMdp"));
    connexion->addWidget(LabelMemoriserMdp, 3, 2, 1, 2);
    connexion->setColumnStretch(1, 1);
    connexion->setColumnStretch(3, 1);
    disposition->addLayout(connexion);
    disposition->addWidget(TraitLDAP(Contenu()));

    // the visualisation band: each control 5 pixels after the previous one
    PanelVisualisation = new QWidget(Contenu());
    PanelVisualisation->setObjectName(QStringLiteral("PanelVisualisation"));
    auto* visualisation = new QVBoxLayout(PanelVisualisation);
    visualisation->setContentsMargins(0, 0, 0, 0);
    visualisation->addWidget(LibelleLDAP(PanelVisualisation, LoadResString(SLDAPDefinitions)));
    auto* requete = new QHBoxLayout;
    requete->setSpacing(5);
    requete->addWidget(LibelleLDAP(PanelVisualisation, LoadResString(SLDAPObjet)));
    CBObjectClass = new QComboBox(PanelVisualisation);
    CBObjectClass->setObjectName(QStringLiteral("CBObjectClass"));
    CBObjectClass->setMinimumWidth(180);
    CBObjectClass->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated is also sent when the same row is picked again: that lets the administrator reopen
    // the multiple selection while its row is already the current one. The flag keeps the handler
    // quiet while the code itself fills the list.
    QObject::connect(CBObjectClass, &QComboBox::activated, this, [this](int) {
        if (!FEnAffichage) CBObjectClassChange();
    });
    requete->addWidget(CBObjectClass);
    requete->addWidget(LibelleLDAP(PanelVisualisation, LoadResString(SLDAPFiltre)));
    EditFiltre = new QLineEdit(PanelVisualisation);
    EditFiltre->setObjectName(QStringLiteral("EditFiltre"));
    requete->addWidget(EditFiltre, 1);
    BtnApply = new TVWButton(PanelVisualisation);
    BtnApply->setObjectName(QStringLiteral("BtnApply"));
    BtnApply->setText(LoadResString(SLDAPAppliquer));
    BtnApply->OnClick = TNotifyEvent::De<&TFicheImportLDAP::BtnApplyClick>(this);
    requete->addWidget(BtnApply);
    CBToutVisualiser = new TVWCheckBox(PanelVisualisation);
    CBToutVisualiser->setObjectName(QStringLiteral("CBToutVisualiser"));
    CBToutVisualiser->SetCaption(LoadResString(SLDAPToutVisualiser));
    CBToutVisualiser->OnClick = TNotifyEvent::De<&TFicheImportLDAP::CBToutVisualiserClick>(this);
    requete->addWidget(CBToutVisualiser);
    visualisation->addLayout(requete);
    PanelChamps = new QWidget(PanelVisualisation);
    PanelChamps->setObjectName(QStringLiteral("PanelChamps"));
    visualisation->addWidget(PanelChamps, 1);
    disposition->addWidget(PanelVisualisation, 1);
    disposition->addWidget(TraitLDAP(Contenu()));

    auto* bas = new QHBoxLayout;
    BtnAide = new TVWButton(Contenu());
    BtnAide->setObjectName(QStringLiteral("BtnAide"));
    BtnAide->setText(QStringLiteral("?"));
    BtnAide->setFixedWidth(28);
    // The help service is looked up at each click and may be absent; FormShow hides the button in
    // that case.
    BtnAide->OnClick = TNotifyEvent([](void*, QObject*) {
        RefPtr<IMonsieurFiche> aide;
        if (TryGetMonsieurFiche(aide)) aide->AfficherFiche(QStringLiteral("MFicheImport"));
    }, this);
    bas->addWidget(BtnAide);
    CheckBoxFermerImport = new TVWCheckBox(Contenu());
    CheckBoxFermerImport->setObjectName(QStringLiteral("CheckBoxFermerImport"));
    CheckBoxFermerImport->SetCaption(LoadResString(SLDAPFermerAuto));
    CheckBoxFermerImport->OnClick = TNotifyEvent::De<&TFicheImportLDAP::CheckBoxFermerImportClick>(this);
    bas->addWidget(CheckBoxFermerImport, 1);
    BtnImporter = new TVWButton(Contenu());
    BtnImporter->setObjectName(QStringLiteral("BtnImporter"));
    BtnImporter->setText(LoadResString(SLDAPImporter));
    BtnImporter->OnClick = TNotifyEvent::De<&TFicheImportLDAP::BtnImporterClick>(this);
    bas->addWidget(BtnImporter);
    BtnFermer = new TVWButton(Contenu());
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    BtnFermer->setText(LoadResString(SLDAPFermer));
    // Closes with mrOk, so done() may offer to save a modified format, whereas reject() closes
    // with mrCancel and asks nothing.
    BtnFermer->OnClick = TNotifyEvent([](void* AFiche, QObject*) { static_cast<TFicheImportLDAP*>(AFiche)->done(mrOk); }, this);
    bas->addWidget(BtnFermer);
    disposition->addLayout(bas);

    FFrameChamps = NewObject<TFrameImportSelectionChamps>(PanelChamps);
    FFrameChamps->PlacerDans(PanelChamps);
    // The callback holds this dialog, and the frame calls it when an association changes. The
    // frame must not outlive the dialog's members, hence its early deletion in the destructor.
    FFrameChamps->SetSurModification([this] { SurModificationCorrespondance(); });
    FFrameChamps->ConfigurerListeLDAP();
    setMinimumSize(810, 551);
    resize(810, 551);
    // Nothing can be mapped or imported before a connection. This comes last because it needs the
    // frame, the band and the import button to exist.
    DesactiverVisualisation();
}

TFicheImportLDAP::~TFicheImportLDAP()
{
    // the frame reads the views while its columns go: it goes first
    delete FFrameChamps;
    FFrameChamps = nullptr;
    // A mere pointer to what the source view owns: it is cleared before FViewSimulation goes, so
    // that it never points to a destroyed source.
    FSource = nullptr;
    FViewSimulation.reset();
    FCorrespondanceAffichage.reset();
    FCorrespondance.reset();
}

// Creates what the controls act on. The user-base view comes first since the list of tables is
// read from it; without one the list stays empty and ChoisirTable does nothing.
void TFicheImportLDAP::InitialiserVues()
{
    InitialiserViewBase();
    if (FViewBase) {
        // sorted by label, each item carrying its table's position
        QList<QPair<QString, int32_t>> tables;
        // The sort separates the row from the table's position, hence the pair. With
        // "Utilisateurs" at position 0 and "Groupes" at position 1, row 0 shows "Groupes" and
        // carries 1; code that needs the table must read the item's data, not its row.
        for (int32_t i = 0; i < FViewBase->GetNombreTables(); ++i) tables.append({FViewBase->GetLibelleTableParPosition(i), i});
        std::sort(tables.begin(), tables.end(), [](const auto& A, const auto& B) { return A.first.localeAwareCompare(B.first) < 0; });
        for (const auto& t : tables) CBChoixDonnees->addItem(t.first, t.second);
    }
    FViewSimulation.reset(NewObject<TViewImportSimulationLDAP>());
    // Options are not guaranteed, so the code that reads or writes OptionsFormat() tests the
    // pointer.
    if (auto options = CreerOptionsFormat()) FViewSimulation->SetOptionsFormat(std::move(options));
    FCorrespondance = std::make_unique<TCorrespondanceImport>(false);
    FSauvegardeFormat.reset(NewObject<TImportExportSauvegardeFormat>());
}

// One value for the whole process, shared by all the dialogs. Being local to the function, it is
// built at the first call and does not depend on the order in which global objects are
// initialised.
QString& DossierDonneesEssaiLDAP()
{
    static QString d;
    return d;
}

// Has to be called before the dialog is first shown, since FormShow works out the default path
// then. An empty text gives the choice back to the folder service.
void TFicheImportLDAP::DefinirDossierDonnees(const QString& ADossier)
{
    DossierDonneesEssaiLDAP() = ADossier;
}

// The folder set by DefinirDossierDonnees wins, then the special-folder service. With neither, the
// result is empty and the default format's path is a bare file name.
QString TFicheImportLDAP::DossierDonnees() const
{
    if (!DossierDonneesEssaiLDAP().isEmpty()) return DossierDonneesEssaiLDAP();
    RefPtr<IDossierSpecial> dossiers;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(dossiers) && dossiers) return dossiers->GetDossierDonnees();
    return {};
}

QString TFicheImportLDAP::GetCheminFormatParDefaut()
{
    QString dossier = DossierDonnees();
    // The slash is added only where it is missing: "/data" and "/data/" both give "/data/" before
    // the name. An empty folder gets none, otherwise the path would point to the root.
    if (!dossier.isEmpty() && !dossier.endsWith(u'/')) dossier += u'/';
    // named as the manager names the files it writes; it finds the name in any case
    return dossier + GetNomFormatParDefaut() + u'.' + TGestionFormatImportExportDesUtilisateurs::ExtensionFormat;
}

// Hands over ownership: CreerSource completes the source's settings, then passes it to the source
// view.
std::unique_ptr<TSourceImportLDAP> TFicheImportLDAP::CreerSourceLDAP(const QString& ALogin, const QString& APassword,
                                                                     const QString& AURL, const QString& ARacine,
                                                                     const QString& AFiltre)
{
    return std::make_unique<TSourceImportLDAP>(ALogin, APassword, AURL, ARacine, AFiltre);
}

// Loads the format at the first show only; hiding and showing the dialog again keeps the current
// settings and connection. The flag is raised before FormShow so that a show event arriving
// meanwhile cannot start it twice, and the inherited part comes last, once the placement is
// restored.
void TFicheImportLDAP::showEvent(QShowEvent* AEvent)
{
    if (!FAffichee) {
        FAffichee = true;
        FormShow();
    }
    inherited::showEvent(AEvent);
}

// Tries the last format used, then the default one, and failing both takes the present settings as
// the default format. If the session names "Annuaire" and it cannot be loaded, the default name is
// tried; when that fails too, FProprietes is filled from the views and the label shows the default
// name.
void TFicheImportLDAP::FormShow()
{
    RestaurerPlacementFiche(this, CheminPlacementLDAP, QString(), 1);
    // The table is chosen before any format is read: when none can be loaded, the settings
    // collected below already include it.
    ChoisirTable(GetPositionTableInitiale());
    QString chemin = LireValeurSession(GetCleSessionFormat());
    if (chemin.isEmpty()) chemin = GetCheminFormatParDefaut();
    // Removes the folder and the last extension only, so a format's name may contain dots:
    // "site.nord" followed by the extension stays "site.nord".
    FNomFormat = QFileInfo(chemin).completeBaseName();
    FGestionFormats = CreerGestionFormats(chemin);
    TProprietes lues;
    bool charge = FGestionFormats && FGestionFormats->ChargerFormat(FNomFormat, lues);
    if (!charge && FNomFormat != GetNomFormatParDefaut() && FGestionFormats && FGestionFormats->ChargerFormat(GetNomFormatParDefaut(), lues)) {
        charge = true;
        FNomFormat = GetNomFormatParDefaut();
    }
    if (charge) {
        FProprietes = lues;
        FSauvegardeFormat->InitialiserLesParametresDImport(FProprietes, FViewBase.get(), FViewSimulation.get(), FCorrespondance.get());
    } else {
        // no format yet: today's settings stand for the default one
        FNomFormat = GetNomFormatParDefaut();
        // Starts from an empty set, so nothing from an earlier read mixes with the settings
        // collected.
        FProprietes = TProprietes();
        FSauvegardeFormat->CollecterLesParametresDImport(FViewBase.get(), FViewSimulation.get(), FCorrespondance.get(), FProprietes);
    }
    LabelNomFormat->SetCaption(FNomFormat);
    AfficherParametres();
    // Last on purpose: ChoisirTable has raised the flag above, and without this an untouched
    // dialog would offer to save when closed.
    FModifie = false;
    // the help's topic when the program has a help service
    RefPtr<IMonsieurFiche> aide;
    BtnAide->setVisible(TryGetMonsieurFiche(aide));
    BtnFermer->setFocus();
}

// Takes the source away from its owner and clears the shortcut to it. The two go together:
// clearing only one would leave either a source still in use by the view or a pointer to nothing
// valid. It can be called when there is no source.
void TFicheImportLDAP::LibererSource()
{
    if (FViewSimulation && FViewSimulation->ViewSource()) FViewSimulation->ViewSource()->SetSource(nullptr);
    FSource = nullptr;
}

// Copies the views' settings into the controls. It drops the current connection, because the
// source was built from the previous settings; after a format is loaded the administrator has to
// connect again.
void TFicheImportLDAP::AfficherParametres()
{
    FEnAffichage = true;
    struct TFin
    {
        // Refers to the dialog's own flag and lowers it on every way out, including the early
        // return when there is no LDAP view and an exception.
        bool& Drapeau;
        ~TFin() { Drapeau = false; }
    } fin{FEnAffichage};
    DesactiverVisualisation();
    LibererSource();
    TViewSourceImportLDAP* vue = FViewSimulation ? FViewSimulation->ViewSourceLDAP() : nullptr;
    if (!vue) return;
    // The view says "all the entries" with -1, while the source says it with 0 in
    // RafraichirChamps. The boxes are set without their click handlers, which would write the
    // value back and mark the format as modified.
    TVWCustomRadioCheck::SetCheckedSansClick(CBToutVisualiser, vue->NombreLignesASimuler() == -1);
    TVWCustomRadioCheck::SetCheckedSansClick(CheckBoxFermerImport, FViewSimulation->OptionsFormat() &&
                                                                       FViewSimulation->OptionsFormat()->FermerApresAction());
    EditURL->setText(vue->URLServeur());
    EditRacine->setText(vue->Racine());
    EditLogin->setText(EnClairSiLisible(vue->Login()));
    EditPwd->setText(EnClairSiLisible(vue->Pwd()));
    // findData gives -1 for a value that is not in the list; max turns it into row 0, which is
    // LDAPS, so an unknown setting falls back to the encrypted choice.
    CBChiffrement->setCurrentIndex(std::max(0, CBChiffrement->findData(int(vue->Chiffrement()))));
    TVWCustomRadioCheck::SetCheckedSansClick(CBAnonyme, vue->CnxAnonyme());
    TVWCustomRadioCheck::SetCheckedSansClick(CBMemoriserMdp, vue->MemoPwd());
    // Reads the anonymous box, so it has to follow the line that sets it.
    MettreAJourIdentifiants();
    EditFiltre->setText(vue->Filtre());
    // FFiltre is the filter in force, EditFiltre the text being typed. They are equal here and
    // part as soon as the administrator types, until AppliquerFiltre brings them together.
    FFiltre = vue->Filtre();
    FClassesChoisies = vue->ClasseObjet();
}

// With an anonymous connection the account's fields are greyed but keep their text, so unticking
// the box brings back what was typed.
void TFicheImportLDAP::MettreAJourIdentifiants()
{
    const bool compte = !CBAnonyme->Checked();
    EditLogin->setEnabled(compte);
    EditPwd->setEnabled(compte);
    CBMemoriserMdp->setEnabled(compte);
}

// Empties the mapping and closes the band and the import button. The source is left alone: a
// caller that also wants to disconnect calls LibererSource.
void TFicheImportLDAP::DesactiverVisualisation()
{
    if (FFrameChamps) FFrameChamps->ViderAffichage();
    PanelVisualisation->setEnabled(false);
    BtnImporter->setEnabled(false);
}

void TFicheImportLDAP::ActiverVisualisation()
{
    PanelVisualisation->setEnabled(true);
    // A first state only: the dry run that follows sets the button again according to the number
    // of associated fields.
    BtnImporter->setEnabled(Connecte());
}

// Returns the address with a scheme in front and a slash at the end, and writes it back into the
// field, so calling it changes what the user sees. A bare server name gets the LDAP scheme; one
// typed with a lower-case ldaps scheme comes back with LDAPS in capitals. Blank input returns an
// empty text and leaves the field as it is. Calling it again on its own result changes nothing.
QString TFicheImportLDAP::NormaliserURL()
{
    QString url = EditURL->text().trimmed();
    if (url.isEmpty()) return {};
    // an LDAPS address keeps its scheme: the connection is LDAPS whatever the choice says
    QString schema = QStringLiteral("LDAP://");
    // The seven characters include the colon and slashes, so an LDAPS address does not match here:
    // its fifth character is an S, not the colon.
    if (url.startsWith(QStringLiteral("LDAP://"), Qt::CaseInsensitive)) url.remove(0, 7);
    else if (url.startsWith(QStringLiteral("LDAPS://"), Qt::CaseInsensitive)) {
        url.remove(0, 8);
        schema = QStringLiteral("LDAPS://");
    }
    url.prepend(schema);
    if (!url.endsWith(u'/')) url += u'/';
    EditURL->setText(url);
    return url;
}

// Starts from FFiltre, not from the field: text typed but not yet applied does not reach the
// directory. Callers must update FFiltre first.
QString TFicheImportLDAP::ConstruireFiltreLDAP() const
{
    return TSourceImportLDAP::FiltreSaisi(FFiltre);
}

// Runs a directory call under the wait window and says whether it went through. The inner block
// destroys the window before the message opens; otherwise the wait cursor and window would still
// be there behind a box waiting for an answer. The caller has to put the controls back in order
// when this returns false.
bool TFicheImportLDAP::SousAttente(const QString& ATexte, const std::function<void()>& AAction)
{
    // A null text means that no exception came, which is why the test below is isNull: an empty
    // but non-null message still counts as a failure.
    QString erreur;
    {
        TAttenteLDAP attente(ATexte);
        try {
            AAction();
        } catch (const std::exception& e) {
            erreur = TexteException(e);
        }
    }
    // the box once the wait window is gone
    if (erreur.isNull()) return true;
    MessageInformationSansTitre(erreur);
    return false;
}

// Works in two stages with different outcomes. If connecting fails, the source is dropped and the
// band stays closed. If only reading the fields or the entries fails, the connection is kept, the
// mapping emptied and the import disabled, so another class or filter can be tried at once.
void TFicheImportLDAP::BtnConnexionClick(QObject*)
{
    LibererSource();
    DesactiverVisualisation();
    // a password in clear only once the administrator was told, before anything is sent
    const bool enClair = TypeChiffrementLDAP(CBChiffrement->currentData().toInt()) == TypeChiffrementLDAP::Aucun &&
                         !CBAnonyme->Checked() && !EditURL->text().trimmed().startsWith(QStringLiteral("LDAPS://"), Qt::CaseInsensitive);
    // The question is put only when the choice is no encryption, an account is used and the
    // address is not LDAPS: an anonymous connection or an LDAPS address goes on without it. Any
    // answer but yes leaves the dialog disconnected, since the former source was released above.
    if (enClair && MessageConfirmation(LoadResString(SLDAPConfirmerEnClair), QString()) != mrYes) return;
    if (!SousAttente(LoadResString(SLDAPConnexionEnCours), [&] { Connecter(enClair); })) {
        LibererSource();
        DesactiverVisualisation();
        return;
    }
    // connected even when the classes or the filter fail: they are the administrator's to change
    if (!SousAttente(LoadResString(SLDAPLectureEnCours), [this] {
            ChargerChamps();
            RafraichirChamps();
        })) {
        FFrameChamps->ViderAffichage();
        BtnImporter->setEnabled(false);
    }
}

// Builds the source from the controls rather than from the views, so what was typed counts without
// saving the format first. The filter is the exception: it comes from FFiltre, the one last
// applied or loaded.
void TFicheImportLDAP::CreerSource()
{
    LibererSource();
    const auto chiffrement = TypeChiffrementLDAP(CBChiffrement->currentData().toInt());
    std::unique_ptr<TSourceImportLDAP> source =
        CreerSourceLDAP(EditLogin->text(), EditPwd->text(), NormaliserURL(), EditRacine->text(), ConstruireFiltreLDAP());
    source->SetConnexionAnonyme(CBAnonyme->Checked());
    source->SetChiffrement(chiffrement);
    // Taken before the move, after which the local pointer is empty. The view owns the source from
    // the next line on.
    FSource = source.get();
    FViewSimulation->ViewSource()->SetSource(std::move(source));
}

// Creates the source and lists the directory's object classes, filling the combo with them. It
// catches nothing: an exception goes up to SousAttente, and BtnConnexionClick then releases the
// source.
void TFicheImportLDAP::Connecter(bool AEnClairConfirme)
{
    CreerSource();
    // Has to precede the listing, so that the source knows of the administrator's consent before
    // this method asks the directory for anything.
    FSource->SetLiaisonEnClairConfirmee(AEnClairConfirme);
    QStringList classes;
    FSource->ListerObjectClasses(classes);
    classes.sort(Qt::CaseInsensitive);
    // The combo's row 0 is the multiple-selection entry, so class i of this list is at row i + 1.
    // The list and the combo must be filled together and in the same order.
    FObjectClasses = classes;
    FEnAffichage = true;
    CBObjectClass->clear();
    CBObjectClass->addItem(TexteSelectionMultiple);
    CBObjectClass->addItems(FObjectClasses);
    FEnAffichage = false;
    SelectionnerObjectClass();
    FSource->SetFiltre(ConstruireFiltreLDAP());
    // Lowered at the end of ChargerChamps. If that fails halfway the flag stays up, and the next
    // refresh builds the list of fields again.
    FListeChampsAReinitialiser = true;
    ActiverVisualisation();
    qCInfo(LogImportLDAP, "Annuaire connecté : %d classes d'objets", int(FObjectClasses.size()));
}

// Puts the combo on the row that matches FClassesChoisies, without changing that choice. With the
// classes group, person and user, choosing user alone finds index 2 and selects row 3. Several
// classes, or a single one that this directory does not have, give row 0.
void TFicheImportLDAP::SelectionnerObjectClass()
{
    if (CBObjectClass->count() == 0) return;
    FEnAffichage = true;
    if (FClassesChoisies.size() >= 2) CBObjectClass->setCurrentIndex(0);
    else if (FClassesChoisies.size() == 1) {
        const qsizetype i = FObjectClasses.indexOf(FClassesChoisies.first());
        CBObjectClass->setCurrentIndex(i >= 0 ? int(i) + 1 : 0);
    } else CBObjectClass->setCurrentIndex(CBObjectClass->count() > 1 ? 1 : 0);
    FEnAffichage = false;
}

// Prepares the fields and associations after a connection or a change of table. The order matters:
// the filter and the classes go to the source first, the source then lists its fields, a new
// correspondence is initialised from the source, and the format's associations are applied to it
// last. Callers go on with RafraichirChamps, which attaches the new correspondence to the frame.
void TFicheImportLDAP::ChargerChamps()
{
    if (!Connecte()) return;
    TViewSourceImportLDAP* vue = FViewSimulation->ViewSourceLDAP();
    // The view is the reference here, so a class chosen in the dialog must have been written to
    // it, as CBObjectClassChange does, or this line would undo the choice.
    FClassesChoisies = vue->ClasseObjet();
    SelectionnerObjectClass();
    EditFiltre->setText(vue->Filtre());
    FFiltre = vue->Filtre();
    FSource->SetFiltre(ConstruireFiltreLDAP());
    FSource->InitialiserListeChamps(FClassesChoisies);
    FCorrespondance = std::make_unique<TCorrespondanceImport>(false);
    FSource->InitialiserCorrespondance(FCorrespondance);
    FSauvegardeFormat->InitialiserLaCorrespondance(FProprietes, FViewBase.get(), FViewSimulation.get(), FCorrespondance.get());
    FListeChampsAReinitialiser = false;
}

// Redoes the dry run with the source, filter and associations in force. It lets exceptions out, so
// callers run it under SousAttente or catch them themselves.
void TFicheImportLDAP::RafraichirChamps()
{
    if (!Connecte()) return;
    // For the source, 0 means no limit; otherwise it reads at most EntreesSimulees entries, which
    // keeps the dry run short on a large directory.
    FSource->SetNombreLignes(CBToutVisualiser->Checked() ? 0 : EntreesSimulees);
    FCorrespondanceAffichage = std::make_unique<TCorrespondanceImport>(true);
    // The list of fields is rebuilt only after a change that calls for it, such as another class.
    // A new filter alone keeps the columns as they are.
    if (FListeChampsAReinitialiser) {
        FSource->InitialiserListeChamps(FClassesChoisies);
        FListeChampsAReinitialiser = false;
    }
    // Without a field or a column there is nothing to associate: the mapping is emptied and the
    // import closed instead of attaching an empty source.
    if (FSource->TousLesChampsSource().empty() || FSource->GetListeChamps().isEmpty()) {
        FFrameChamps->ViderAffichage();
        BtnImporter->setEnabled(false);
        return;
    }
    // The frame receives plain pointers; the dialog keeps ownership of the views and of both
    // correspondences. The cast gives null when the active table is not an import.
    FFrameChamps->AttacherSourceLDAP(FViewSimulation.get(), FViewBase->ViewTable(), FSource, dynamic_cast<TImport*>(FViewBase->Table()),
                                     FCorrespondanceAffichage.get(), FCorrespondance.get());
    // After the attachment, so that the button follows the associations as they stand once the
    // frame has its source.
    MettreAJourBoutonImporter();
    qCInfo(LogImportLDAP, "Simulation : %d entrées, %d colonnes", FViewSimulation->GetNbLignes(), FSource->GetNbChampsSources());
}

// Importing needs a connection and at least one associated field: removing the last association
// greys the button, adding one lights it again.
void TFicheImportLDAP::MettreAJourBoutonImporter()
{
    BtnImporter->setEnabled(Connecte() && FCorrespondance && FCorrespondance->NbChampsAssocies() > 0);
}

void TFicheImportLDAP::SurModificationCorrespondance()
{
    // the frame associates in both correspondences
    FModifie = true;
    MettreAJourBoutonImporter();
}

// A row above 0 is a single class; row 0 opens the list with check boxes. When nothing is chosen
// there, the combo returns to the row of the former choice and the rest is skipped, so neither the
// view nor the format changes.
void TFicheImportLDAP::CBObjectClassChange()
{
    FListeChampsAReinitialiser = true;
    const int i = CBObjectClass->currentIndex();
    bool choisi = false;
    if (i > 0 && !CBObjectClass->currentText().isEmpty()) {
        FClassesChoisies = {CBObjectClass->currentText()};
        choisi = true;
    } else if (i == 0) {
        choisi = ChoisirClasses();
    }
    if (!choisi) {
        SelectionnerObjectClass();
        return;
    }
    // ChargerChamps reads the classes back from this view; without this line the choice would be
    // lost at the next change of table.
    if (FViewSimulation && FViewSimulation->ViewSourceLDAP()) FViewSimulation->ViewSourceLDAP()->SetClasseObjet(FClassesChoisies);
    SelectionnerObjectClass();
    // Runs the dry run again for the new class. It also takes up whatever text is in the filter
    // field, even if the apply button was not pressed.
    AppliquerFiltre();
    FModifie = true;
}

// Opens the check list at the lower right corner of the combo, with the current classes ticked,
// and returns true only when FClassesChoisies was replaced. The content refers to FObjectClasses
// by pointer, so that list must not change while the window is open.
bool TFicheImportLDAP::ChoisirClasses()
{
    const QPoint coin = CBObjectClass->mapToGlobal(QPoint(CBObjectClass->width(), CBObjectClass->height()));
    std::unique_ptr<TContenuSelecStrings, FreeObjectDeleter> contenu(NewObject<TContenuSelecStrings>(&FObjectClasses, QString()));
    std::unique_ptr<TVWSelec> dialogue(
        CreerFiche<TVWSelec>(this, LoadResString(SLDAPSelectionClasses), nullptr, TRect{coin.x(), coin.y(), coin.x() + 10, coin.y() + 20}));
    TypeLignesSelec cochees;
    // Classes that the directory does not list have no row to tick and are left out of the
    // starting selection.
    for (const QString& c : FClassesChoisies)
        if (const qsizetype i = FObjectClasses.indexOf(c); i >= 0) cochees.append(int32_t(i));
    const TypeLignesSelec lignes =
        dialogue->ChoisirDansContenuStrings(contenu.get(), int32_t(FObjectClasses.size()), cochees, {TypeOptionSelec::cSelecModale},
                                            {TypeOptionListeSelec::cSelecAvecCheck});
    if (lignes.isEmpty()) return false;
    TypeLignesSelec triees = lignes;
    // The classes follow the order of the list, not that of the answer: rows 4 and 1 give class 1,
    // then class 4.
    std::sort(triees.begin(), triees.end());
    QStringList choisies;
    for (const int32_t l : triees)
        if (l >= 0 && l < FObjectClasses.size()) choisies.append(FObjectClasses[l]);
    if (choisies.isEmpty()) return false;
    FClassesChoisies = choisies;
    return true;
}

// Spreads the typed filter to its three holders: FFiltre, the view that is saved with the format,
// and the source. FFiltre comes first since ConstruireFiltreLDAP reads it. Marking the format as
// modified is left to the callers.
void TFicheImportLDAP::AppliquerFiltre()
{
    if (!Connecte()) return;
    FFiltre = EditFiltre->text();
    if (FViewSimulation->ViewSourceLDAP()) FViewSimulation->ViewSourceLDAP()->SetFiltre(FFiltre);
    FSource->SetFiltre(ConstruireFiltreLDAP());
    // the directory's refusal is shown; the dialog stays connected for another filter
    if (!SousAttente(LoadResString(SLDAPLectureEnCours), [this] { RafraichirChamps(); })) {
        FFrameChamps->ViderAffichage();
        BtnImporter->setEnabled(false);
    }
}

void TFicheImportLDAP::BtnApplyClick(QObject*)
{
    AppliquerFiltre();
    FModifie = true;
}

// A position of -1 keeps the table already active and only brings the combo into line with it. The
// row is found by its data because the rows are sorted by label.
void TFicheImportLDAP::ChoisirTable(int32_t APosition)
{
    if (!FViewBase) return;
    if (APosition != -1) FViewBase->SetTableActive(APosition);
    const int i = CBChoixDonnees->findData(FViewBase->PositionCourante());
    if (i >= 0) CBChoixDonnees->setCurrentIndex(i);
    FModifie = true;
}

// The associations depend on the table, so the properties are applied again with the new one
// active, and when connected the fields and the dry run are reloaded. A failure there keeps the
// connection but empties the mapping.
void TFicheImportLDAP::CBChoixDonneesChange()
{
    ChoisirTable(CBChoixDonnees->currentData().toInt());
    FSauvegardeFormat->InitialiserLesParametresDImport(FProprietes, FViewBase.get(), FViewSimulation.get(), FCorrespondance.get());
    if (Connecte() && !SousAttente(LoadResString(SLDAPLectureEnCours), [this] {
            ChargerChamps();
            RafraichirChamps();
        })) {
        FFrameChamps->ViderAffichage();
        BtnImporter->setEnabled(false);
    }
    FModifie = true;
}

// Changes the fields and the saved setting only. A source already connected keeps the identity it
// was created with; the new choice counts from the next connection.
void TFicheImportLDAP::CBAnonymeClick(QObject*)
{
    MettreAJourIdentifiants();
    if (TViewSourceImportLDAP* vue = FViewSimulation->ViewSourceLDAP()) vue->SetCnxAnonyme(CBAnonyme->Checked());
    FModifie = true;
}

// Like the anonymous box, this acts at the next connection: CreerSource reads the combo when it
// builds the source.
void TFicheImportLDAP::CBChiffrementChange()
{
    if (TViewSourceImportLDAP* vue = FViewSimulation->ViewSourceLDAP())
        vue->SetChiffrement(TypeChiffrementLDAP(CBChiffrement->currentData().toInt()));
    FModifie = true;
}

// The view is told -1 for all the entries so that the format keeps the choice; RafraichirChamps
// reads the box itself and gives the source its own value. The dry run is redone only when
// connected.
void TFicheImportLDAP::CBToutVisualiserClick(QObject*)
{
    if (TViewImportSource* vue = FViewSimulation->ViewSource())
        vue->SetNombreLignesASimuler(CBToutVisualiser->Checked() ? -1 : EntreesSimulees);
    FModifie = true;
    if (Connecte() && !SousAttente(LoadResString(SLDAPLectureEnCours), [this] { RafraichirChamps(); })) {
        FFrameChamps->ViderAffichage();
        BtnImporter->setEnabled(false);
    }
}

// Only the flag changes here; the password goes from the field to the view in EnregistrerFormat.
void TFicheImportLDAP::CBMemoriserMdpClick(QObject*)
{
    if (TViewSourceImportLDAP* vue = FViewSimulation->ViewSourceLDAP()) vue->SetMemoPwd(CBMemoriserMdp->Checked());
    FModifie = true;
}

void TFicheImportLDAP::CheckBoxFermerImportClick(QObject*)
{
    if (TOptionsFormatImportExport* options = FViewSimulation->OptionsFormat()) options->SetFermerApresAction(CheckBoxFermerImport->Checked());
    FModifie = true;
}

// Runs the import with the display correspondence, the one last attached by RafraichirChamps. It
// shows nothing itself, because the wait window is still open: the report goes to FRapport and the
// error to FErreurImport for BtnImporterClick to show. The handler for EExceptionImportExport has
// to stay before the general one, or an error already told could be shown twice.
bool TFicheImportLDAP::ExecuterImport()
{
    auto* import = dynamic_cast<TImport*>(FViewBase->Table());
    if (!import || !FSource || !FCorrespondanceAffichage) return true;
    try {
        import->PreparerImport(FSource);
        import->LancerImport(FSource, FCorrespondanceAffichage.get(), {});
        // Stays null when the import gives no report, and BtnImporterClick then opens no report
        // box.
        QString rapport;
        if (auto* avecRapport = dynamic_cast<TImportAvecRapport*>(import)) rapport = avecRapport->RecupererRapportFinal();
        FRapport = rapport;
    } catch (const EExceptionImportExport&) {
        // the engine told it already
    } catch (const std::exception& e) {
        FErreurImport = TexteException(e);
    }
    return true;
}

// Checks the right on the current table, runs the import on all the entries, shows its outcome,
// then closes or redoes the dry run according to the automatic closing box.
void TFicheImportLDAP::BtnImporterClick(QObject*)
{
    if (!PeutImporterTable(FViewBase ? FViewBase->GetNomRefTableCourante() : QString())) return;
    const bool fermer = CheckBoxFermerImport->Checked();
    if (fermer) {
        // Asked before the import because the automatic close below calls the inherited done()
        // directly, without passing by the question in this class's own. Lowering the flag then
        // prevents a second question.
        DemanderEnregistrement(mrOk);
        FModifie = false;
    }
    bool resultat = false;
    if (PeutLancerImport() && FSource) {
        FRapport.clear();
        FErreurImport.clear();
        {
            TAttenteLDAP attente(LoadResString(SLDAPLectureEnCours));
            FSource->SetProgression(attente.Progression());
            // The import takes every entry, even when the dry run was limited. The limit is put
            // back below according to the box.
            FSource->SetNombreLignes(0);
            if (FCorrespondanceAffichage) FCorrespondanceAffichage->SetAutoCorrection(false);
            resultat = ExecuterImport();
            // The progress belongs to the wait, which ends with this block: the source must let go
            // of it first. ExecuterImport catches the standard exceptions, so these restoring
            // lines are reached after a failed import too.
            FSource->SetProgression(nullptr);
            if (FCorrespondanceAffichage) FCorrespondanceAffichage->SetAutoCorrection(true);
            FSource->SetNombreLignes(CBToutVisualiser->Checked() ? 0 : EntreesSimulees);
        }
        // the report once the wait window is gone
        if (!FErreurImport.isEmpty()) MessageInformationSansTitre(FErreurImport);
        else if (!FRapport.isNull()) MessageInformation(FRapport, LoadResString(SLDAPRapportImport));
    }
    // Both calls are made even when the import could not start; the result passed on is then
    // false.
    SurImportTermine();
    SurResultatImport(resultat);
    if (fermer) {
        inherited::done(mrOk);
        return;
    }
    // the dry run shows the base as it now is
    try {
        // Called without SousAttente: a failure here empties the mapping without adding a message
        // to the import's own.
        RafraichirChamps();
    } catch (const std::exception&) {
        FFrameChamps->ViderAffichage();
    }
}

// Giving up in the selection window changes nothing. Otherwise the views take the format's
// settings before the controls are filled from them, and the connection is dropped by
// AfficherParametres.
void TFicheImportLDAP::BtnLoadFormatClick(QObject*)
{
    if (!FGestionFormats) return;
    QString chemin;
    TProprietes lues;
    const QPoint coin = BtnLoadFormat->mapToGlobal(QPoint(BtnLoadFormat->width(), BtnLoadFormat->height()));
    if (!FGestionFormats->OuvrirFormat(this, QRect(coin, QSize(1, 2)), chemin, lues)) return;
    FProprietes = lues;
    FNomFormat = QFileInfo(chemin).completeBaseName();
    FSauvegardeFormat->InitialiserLesParametresDImport(FProprietes, FViewBase.get(), FViewSimulation.get(), FCorrespondance.get());
    LabelNomFormat->SetCaption(FNomFormat);
    // FormShow reads this path at the next opening and starts with the same format.
    EcrireValeurSession(GetCleSessionFormat(), chemin);
    FModifie = false;
    AfficherParametres();
}

void TFicheImportLDAP::BtnSaveFormatClick(QObject*)
{
    EnregistrerFormat();
}

// Collects the dialog's state into FProprietes, writes it, then rebuilds the correspondence from
// what was written. Giving up in the window leaves the format as it was and still marked as
// modified.
void TFicheImportLDAP::EnregistrerFormat()
{
    if (!FGestionFormats) return;
    // Goes in as the proposed name and comes back as the chosen path, from which the name is taken
    // again.
    QString chemin = FNomFormat;
    const QPoint coin = BtnSaveFormat->mapToGlobal(QPoint(BtnSaveFormat->width(), BtnSaveFormat->height()));
    if (!FGestionFormats->EnregistrerFormatSous(this, QRect(coin, QSize(1, 1)), chemin)) return;
    FNomFormat = QFileInfo(chemin).completeBaseName();
    LabelNomFormat->SetCaption(FNomFormat);
    TViewSourceImportLDAP* vue = FViewSimulation->ViewSourceLDAP();
    if (vue) {
        // The address, root, login and password have no handler of their own: this is where they
        // reach the view, so it must come before the collection below.
        vue->SetURLServeur(NormaliserURL());
        vue->SetRacine(EditRacine->text());
        vue->SetLogin(EditLogin->text().isEmpty() ? TypeLoginChiffre() : TypeLoginChiffre::Create(EditLogin->text()));
        vue->SetPwd(EditPwd->text().isEmpty() ? TypeMotDePasseChiffre() : TypeMotDePasseChiffre::Create(EditPwd->text()));
        vue->SetClasseObjet(FClassesChoisies);
        // Takes the field's text, so a filter typed but not applied is saved too.
        vue->SetFiltre(EditFiltre->text());
    }
    // Emptied first, so that no entry of the former format stays in the new file.
    FProprietes = TProprietes();
    FSauvegardeFormat->CollecterLesParametresDImport(FViewBase.get(), FViewSimulation.get(),
                                                     FCorrespondanceAffichage ? FCorrespondanceAffichage.get() : FCorrespondance.get(),
                                                     FProprietes);
    FGestionFormats->EcrireFormat(FNomFormat, &FProprietes);
    // Noted before the correspondence is rebuilt, because that step replaces the source's columns;
    // without a connection the list is simply empty.
    const QStringList colonnes = FSource ? FSource->GetListeChamps() : QStringList();
    // a remembered password is enciphered under a key of the user's own, and the file is theirs alone
    if (vue && vue->MemoPwd()) {
        // Only this kind of manager can tell which file it writes; with another one the
        // permissions are left as they are.
        if (auto* gestion = dynamic_cast<TGestionFormatImportExportDesUtilisateurs*>(FGestionFormats.Get())) {
            const QString fichier = gestion->CheminEcriture(FNomFormat);
            if (QFile::exists(fichier)) QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    FCorrespondance = std::make_unique<TCorrespondanceImport>(false);
    if (FSource) FSource->InitialiserCorrespondance(FCorrespondance);
    FSauvegardeFormat->InitialiserLaCorrespondance(FProprietes, FViewBase.get(), FViewSimulation.get(), FCorrespondance.get());
    // reading the tree again chose the source's columns after its associations: the shown ones stay
    if (FSource) FSource->SetListeChamps(colonnes);
    EcrireValeurSession(GetCleSessionFormat(), chemin);
    FModifie = false;
}

// The tests run from left to right, so the question appears only for a modified format and a close
// that is not a cancel.
void TFicheImportLDAP::DemanderEnregistrement(int AResultat)
{
    if (AResultat != mrCancel && FModifie && DemanderEnregistrementFormat()) EnregistrerFormat();
}

// Goes through done() so that a cancelled dialog still saves its placement; mrCancel keeps the
// question from being asked.
void TFicheImportLDAP::reject()
{
    done(mrCancel);
}

// A dialog that is not visible neither asks nor saves its placement. Both steps come before the
// inherited call, while the window is still open and its position still the user's.
void TFicheImportLDAP::done(int AResultat)
{
    if (isVisible()) {
        DemanderEnregistrement(AResultat);
        EnregistrerPlacementFiche(this, CheminPlacementLDAP, QString());
    }
    inherited::done(AResultat);
}
