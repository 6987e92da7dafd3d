/*
 * Runs the dialog that imports users from a delimited text file or from the clipboard.
 * FViewSimulation holds how the source is read, FViewBase the target tables and the importer, and
 * FCorrespondance the matching of columns; FSauvegardeFormat copies all three to and from
 * FProprietes, the saved format. Most option handlers write to a view, mark the format as changed
 * and call RafraichirChamps, which redoes the preview in FFrameChamps. BtnImporterClick reads the
 * source again in full, runs the import and returns to the preview. The constructor creates the
 * views, and FormShow loads the format at the first display.
 */
#include "console/users/import/FicheImportAsciiUtilisateurMD.h"
#include "console/users/import/FrameImportSelectionChamps.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/RegistreUtilisateur.h"
#include "application/identite/DossiersApplication.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/Stream.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

VW_RESOURCESTRING(SImportDonnees, "Import de données");
VW_RESOURCESTRING(STypeDonnees, "Type de données à importer :");
VW_RESOURCESTRING(SFormatImport, "Format d'import :");
VW_RESOURCESTRING(SOuvrirFormatImport, "Ouvrir");
VW_RESOURCESTRING(SEnregistrerFormatImport, "Enregistrer");
VW_RESOURCESTRING(SChoixFichier, "Choix du fichier à importer :");
VW_RESOURCESTRING(SParcourir, "Parcourir ...");
VW_RESOURCESTRING(SSeparateur, "Séparateur de champs :");
VW_RESOURCESTRING(STabulation, "Tabulation");
VW_RESOURCESTRING(SPointVirgule, "Point virgule");
VW_RESOURCESTRING(SEspace, "Espace");
VW_RESOURCESTRING(SVirgule, "Virgule");
VW_RESOURCESTRING(SAutre, "Autre :");
VW_RESOURCESTRING(SOptions, " Options ");
// This text and the next are the two halves of one sentence, with the combo box of line counts
// between them.
VW_RESOURCESTRING(SNePasImporter, "Ne pas importer les ");
VW_RESOURCESTRING(SPremieresLignes, " premières lignes");
VW_RESOURCESTRING(SDefinitions, "Définitions des rubriques à importer :");
VW_RESOURCESTRING(SToutVisualiser, "Visualiser toutes les données");
VW_RESOURCESTRING(SFermerImportAscii, "Fermer");
VW_RESOURCESTRING(SImporter, "Importer");
VW_RESOURCESTRING(SFermerAuto, "Fermer automatiquement cette fenêtre une fois l'import terminé");
VW_RESOURCESTRING(SChoisirFichierImport, "Choisissez le fichier à importer");
VW_RESOURCESTRING(SRapportImport, "Rapport d'import");
VW_RESOURCESTRING(SAucuneDonnee, "Aucune donnée à importer.");
VW_RESOURCESTRING(SEnregistrerAvantDeQuitter, "Avant de quitter, voulez-vous enregistrer ce format d'import ?");
// The %s here and in the next text is filled by QString::replace in ChoisirFichierSource.
VW_RESOURCESTRING(SFichierIllisible, "Le fichier %s ne peut pas être lu.");
VW_RESOURCESTRING(SFichierTropGros, "Le fichier %s est trop volumineux pour être importé.");

// Session key for the path of the format last opened or saved; FormShow reads it to start from
// that format.
const QString TFicheImportAsciiUtilisateurMD::ValeurSessionFormat = QStringLiteral("Format Import user");
const QString TFicheImportAsciiUtilisateurMD::NomFormatParDefaut = QStringLiteral("DefautImport");

namespace {

// Holds the folder set by DefinirDossierDonnees; empty means no override. It is one value for the
// whole process, so it stays in force for later dialogs until it is set to empty again.
QString& DossierDonneesEssai()
{
    static QString d;
    return d;
}

// RestaurerPlacementFiche and EnregistrerPlacementFiche must be given this same key, or the saved
// placement is not found again.
const QStringList CheminPlacement{QStringLiteral("ImportAsciiUtilisateur")};

TVWLabel* NouveauLibelle(QWidget* AParent, const QString& ATexte)
{
    auto* l = new TVWLabel(AParent);
    l->SetCaption(ATexte);
    return l;
}

void Bleu(TVWLabel* ALabel)
{
    // The label's own font is copied and only its colour changed, so its size and style are kept.
    TFont police = ALabel->Font();
    police.Color = clBlue;
    ALabel->SetFont(police);
}

QFrame* Trait(QWidget* AParent)
{
    auto* t = new QFrame(AParent);
    t->setFixedHeight(1);
    t->setStyleSheet(QStringLiteral("background-color: #B4B4B4;"));
    return t;
}

} // namespace

void TFicheImportAsciiUtilisateurMD::DefinirDossierDonnees(const QString& ADossier)
{
    DossierDonneesEssai() = ADossier;
}

// Builds the widgets and the views; the format is left to FormShow, at the first display. The
// views come last because they fill widgets made here.
TFicheImportAsciiUtilisateurMD::TFicheImportAsciiUtilisateurMD(QObject* AOwner, IActualisable* AActualisable,
                                                               IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                                                               IGestionDroitsFonctionnelsAdmin* ADroits, IInfosServeurDonneesEnCours* AInfos,
                                                               IGUIChoixFichier* AChoixFichierFormats, IGUIChoixFichier* AChoixFichierSource,
                                                               bool ADepuisPressePapier)
    : inherited(AOwner), FGestionBaseUtilisateurs(AGestionBaseUtilisateurs), FGestionDroitsFonctionnelsAdmin(ADroits),
      FInfosServeurDonneesEnCours(AInfos), FChoixFichierFormats(AChoixFichierFormats), FChoixFichierSource(AChoixFichierSource),
      FActualisable(AActualisable), FDepuisPressePapier(ADepuisPressePapier)
{
    setObjectName(QStringLiteral("FicheImportAsciiUtilisateurMD"));
    setWindowTitle(LoadResString(SImportDonnees));
    SetResizeable(true);
    SetPosition(TPosition::poMainFormCenter);
    auto* disposition = new QVBoxLayout(Contenu());
    disposition->setContentsMargins(8, 8, 8, 8);
    disposition->setSpacing(4);

    // the top band: the kind of data and the format
    auto* haut = new QHBoxLayout;
    haut->addWidget(NouveauLibelle(Contenu(), LoadResString(STypeDonnees)));
    CBChoixDonnees = new QComboBox(Contenu());
    CBChoixDonnees->setObjectName(QStringLiteral("CBChoixDonnees"));
    // Qt emits activated for a user's choice but not for setCurrentIndex, so ChoisirTable can set
    // the combo box without coming back here.
    QObject::connect(CBChoixDonnees, &QComboBox::activated, this, [this](int) { ChoixTypeDonneesChange(); });
    haut->addWidget(CBChoixDonnees);
    haut->addSpacing(20);
    haut->addWidget(NouveauLibelle(Contenu(), LoadResString(SFormatImport)));
    LabelNomFormat = NouveauLibelle(Contenu(), QString());
    LabelNomFormat->setObjectName(QStringLiteral("LabelNomFormat"));
    Bleu(LabelNomFormat);
    haut->addWidget(LabelNomFormat, 1);
    BtnLoadFormat = new TVWButton(Contenu());
    BtnLoadFormat->setObjectName(QStringLiteral("BtnLoadFormat"));
    BtnLoadFormat->setText(LoadResString(SOuvrirFormatImport));
    BtnLoadFormat->OnClick = TNotifyEvent::De<&TFicheImportAsciiUtilisateurMD::BtnLoadFormatClick>(this);
    haut->addWidget(BtnLoadFormat);
    BtnSaveFormat = new TVWButton(Contenu());
    BtnSaveFormat->setObjectName(QStringLiteral("BtnSaveFormat"));
    BtnSaveFormat->setText(LoadResString(SEnregistrerFormatImport));
    BtnSaveFormat->OnClick = TNotifyEvent::De<&TFicheImportAsciiUtilisateurMD::BtnSaveFormatClick>(this);
    haut->addWidget(BtnSaveFormat);
    disposition->addLayout(haut);
    disposition->addWidget(Trait(Contenu()));

    // the source band: the file
    PanelSource = new TVWSkinPanel(Contenu());
    PanelSource->setObjectName(QStringLiteral("PanelSource"));
    auto* source = new QHBoxLayout(PanelSource);
    source->setContentsMargins(0, 0, 0, 0);
    source->addWidget(NouveauLibelle(PanelSource, LoadResString(SChoixFichier)));
    BtnChangerSource = new TVWButton(PanelSource);
    BtnChangerSource->setObjectName(QStringLiteral("BtnChangerSource"));
    BtnChangerSource->setText(LoadResString(SParcourir));
    BtnChangerSource->OnClick = TNotifyEvent::De<&TFicheImportAsciiUtilisateurMD::BtnChangerSourceClick>(this);
    source->addWidget(BtnChangerSource);
    LabelNomFichier = NouveauLibelle(PanelSource, QString());
    LabelNomFichier->setObjectName(QStringLiteral("LabelNomFichier"));
    LabelNomFichier->SetWordWrap(true);
    Bleu(LabelNomFichier);
    source->addWidget(LabelNomFichier, 1);
    disposition->addWidget(PanelSource);
    disposition->addWidget(Trait(Contenu()));

    // the separator and the lines to skip
    auto* options = new QHBoxLayout;
    options->addWidget(NouveauLibelle(Contenu(), LoadResString(SSeparateur)));
    // Each button carries its separator's character code in the "tag" property, which
    // ChoixSeparateurClick turns back into a character. The code 0 marks RBAutre, whose character
    // comes from EditAutre.
    const auto separateur = [&](TVWRadioButton*& ABouton, const TResourceString& ATexte, int32_t ATag, const char* ANom) {
        ABouton = new TVWRadioButton(Contenu());
        ABouton->setObjectName(QLatin1String(ANom));
        ABouton->SetCaption(LoadResString(ATexte));
        ABouton->setProperty("tag", ATag);
        ABouton->OnClick = TNotifyEvent::De<&TFicheImportAsciiUtilisateurMD::ChoixSeparateurClick>(this);
        options->addWidget(ABouton);
    };
    separateur(RBTabulation, STabulation, 9, "RBTabulation");
    separateur(RBPointVirgule, SPointVirgule, 59, "RBPointVirgule");
    separateur(RBEspace, SEspace, 32, "RBEspace");
    separateur(RBVirgule, SVirgule, 44, "RBVirgule");
    separateur(RBAutre, SAutre, 0, "RBAutre");
    EditAutre = new QLineEdit(Contenu());
    EditAutre->setObjectName(QStringLiteral("EditAutre"));
    // One character at most, so at(0) in the handlers is the whole separator.
    EditAutre->setMaxLength(1);
    EditAutre->setFixedWidth(30);
    // textChanged also fires when the program sets the text; the flag keeps AfficherOptions from
    // marking the format as changed while it fills the field.
    QObject::connect(EditAutre, &QLineEdit::textChanged, this, [this] {
        if (!FEnAffichage) EditAutreChange();
    });
    options->addWidget(EditAutre);
    options->addSpacing(20);
    auto* groupe = new QWidget(Contenu());
    groupe->setObjectName(QStringLiteral("GroupeOptions"));
    // The text has a space on either side, which trimmed() removes for the tooltip.
    groupe->setToolTip(LoadResString(SOptions).trimmed());
    auto* lignes = new QHBoxLayout(groupe);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(5);
    ChampsPremiereLigne = new TVWCheckBox(groupe);
    ChampsPremiereLigne->setObjectName(QStringLiteral("ChampsPremiereLigne"));
    ChampsPremiereLigne->SetCaption(LoadResString(SNePasImporter));
    ChampsPremiereLigne->OnClick = TNotifyEvent::De<&TFicheImportAsciiUtilisateurMD::ChampsPremiereLigneClick>(this);
    lignes->addWidget(ChampsPremiereLigne);
    ComboLignesIgnorees = new QComboBox(groupe);
    ComboLignesIgnorees->setObjectName(QStringLiteral("ComboLignesIgnorees"));
    for (int i = 1; i <= 5; ++i) ComboLignesIgnorees->addItem(QString::number(i));
    QObject::connect(ComboLignesIgnorees, &QComboBox::activated, this, [this](int) { ComboLignesIgnoreesChange(); });
    lignes->addWidget(ComboLignesIgnorees);
    lignes->addWidget(NouveauLibelle(groupe, LoadResString(SPremieresLignes)));
    options->addWidget(groupe);
    options->addStretch(1);
    disposition->addLayout(options);
    disposition->addWidget(Trait(Contenu()));

    auto* titre = new QHBoxLayout;
    titre->addWidget(NouveauLibelle(Contenu(), LoadResString(SDefinitions)), 1);
    CBToutVisualiser = new TVWCheckBox(Contenu());
    CBToutVisualiser->setObjectName(QStringLiteral("CBToutVisualiser"));
    CBToutVisualiser->SetCaption(LoadResString(SToutVisualiser));
    CBToutVisualiser->OnClick = TNotifyEvent::De<&TFicheImportAsciiUtilisateurMD::CBToutVisualiserClick>(this);
    titre->addWidget(CBToutVisualiser);
    disposition->addLayout(titre);
    // An empty holder for the field frame, which InitialiserVues places in it; the stretch of 1
    // gives it the spare height when the dialog is enlarged.
    PanelVisualisation = new QWidget(Contenu());
    PanelVisualisation->setObjectName(QStringLiteral("PanelVisualisation"));
    disposition->addWidget(PanelVisualisation, 1);
    disposition->addWidget(Trait(Contenu()));

    auto* bas = new QHBoxLayout;
    CheckBoxFermerImport = new TVWCheckBox(Contenu());
    CheckBoxFermerImport->setObjectName(QStringLiteral("CheckBoxFermerImport"));
    CheckBoxFermerImport->SetCaption(LoadResString(SFermerAuto));
    CheckBoxFermerImport->OnClick = TNotifyEvent::De<&TFicheImportAsciiUtilisateurMD::CheckBoxFermerImportClick>(this);
    bas->addWidget(CheckBoxFermerImport, 1);
    BtnFermer = new TVWButton(Contenu());
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    BtnFermer->setText(LoadResString(SFermerImportAscii));
    // Closes with mrOk rather than mrCancel, so done offers to save a changed format. The lambda
    // captures nothing and gets the dialog through the pointer passed beside it.
    BtnFermer->OnClick = TNotifyEvent([](void* AFiche, QObject*) { static_cast<TFicheImportAsciiUtilisateurMD*>(AFiche)->done(mrOk); }, this);
    bas->addWidget(BtnFermer);
    BtnImporter = new TVWButton(Contenu());
    BtnImporter->setObjectName(QStringLiteral("BtnImporter"));
    BtnImporter->setText(LoadResString(SImporter));
    BtnImporter->OnClick = TNotifyEvent::De<&TFicheImportAsciiUtilisateurMD::BtnImporterClick>(this);
    bas->addWidget(BtnImporter);
    disposition->addLayout(bas);
    resize(774, 480);
    // Has to follow the building of the widgets: it fills CBChoixDonnees and puts the frame in
    // PanelVisualisation.
    InitialiserVues();
}

// Members are destroyed before the base class deletes its child widgets, so a frame left to its Qt
// parent would outlive the views it uses.
TFicheImportAsciiUtilisateurMD::~TFicheImportAsciiUtilisateurMD()
{
    // the frame reads the views while its columns go: it goes first
    delete FFrameChamps;
    FFrameChamps = nullptr;
}

// Creates the views, the format copier and the field frame, then selects the first table.
// ChoisirTable comes last because it hands the views and FCorrespondance on together.
void TFicheImportAsciiUtilisateurMD::InitialiserVues()
{
    FViewBase.reset(NewObject<TViewImportBaseUtilisateurs>(FGestionBaseUtilisateurs.Get(), FGestionDroitsFonctionnelsAdmin.Get(),
                                                           FInfosServeurDonneesEnCours.Get()));
    // Items are added in table order, so an index in the combo box is also a table position;
    // ChoixTypeDonneesChange relies on this.
    for (int32_t i = 0; i < FViewBase->GetNombreTables(); ++i) CBChoixDonnees->addItem(FViewBase->GetLibelleTableParPosition(i));
    if (CBChoixDonnees->count() > 0) CBChoixDonnees->setCurrentIndex(0);
    FViewSimulation.reset(NewObject<TViewImportSimulationUtilisateurs>());
    FSauvegardeFormat.reset(NewObject<TImportExportSauvegardeFormat>());
    FCorrespondance = std::make_unique<TCorrespondanceImport>(false);
    FModifie = false;
    FFrameChamps = NewObject<TFrameImportSelectionChamps>(PanelVisualisation);
    FFrameChamps->PlacerDans(PanelVisualisation);
    // Changes made in the frame mark the format as changed, just as the option handlers do, so
    // that done can offer to save it.
    FFrameChamps->SetSurModification([this] { SetModifie(true); });
    ChoisirTable(0);
}

// A position of -1, which an empty combo box gives, leaves the active table alone. The combo box
// is then set from the view, so it shows the table really in use, and the current format is
// applied again for that table.
void TFicheImportAsciiUtilisateurMD::ChoisirTable(int32_t APosition)
{
    if (APosition != -1) FViewBase->SetTableActive(APosition);
    CBChoixDonnees->setCurrentIndex(FViewBase->PositionCourante());
    FSauvegardeFormat->InitialiserLesParametresDImport(FProprietes, FViewBase.get(), FViewSimulation.get(), FCorrespondance.get());
}

// The override comes first, then the registered IDossierSpecial; with neither the result is empty,
// and FormShow builds a path relative to the working directory.
QString TFicheImportAsciiUtilisateurMD::DossierDonnees() const
{
    if (!DossierDonneesEssai().isEmpty()) return DossierDonneesEssai();
    RefPtr<IDossierSpecial> dossiers;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(dossiers) && dossiers) return dossiers->GetDossierDonnees();
    return {};
}

void TFicheImportAsciiUtilisateurMD::showEvent(QShowEvent* AEvent)
{
    // A dialog can receive several show events; without the flag, a later one would reload the
    // format over the user's choices. FormShow runs before the inherited handler so that the
    // fields are filled first.
    if (!FAffichee) {
        FAffichee = true;
        FormShow();
    }
    inherited::showEvent(AEvent);
}

// Looks for a format in three steps: the one remembered in the session, then the default one, then
// the views' current options. Whichever is found, FProprietes, the views and FNomFormat agree when
// the options are displayed.
void TFicheImportAsciiUtilisateurMD::FormShow()
{
    QString chemin = LireValeurSession(ValeurSessionFormat);
    if (chemin.isEmpty()) {
        QString dossier = DossierDonnees();
        // The slash is added only to a non-empty folder; added to an empty one, it would turn the
        // relative name into a path at the root.
        if (!dossier.isEmpty() && !dossier.endsWith(u'/')) dossier += u'/';
        // the default format's file is named as the manager writes formats
        chemin = dossier + NomFormatParDefaut + u'.' + TGestionFormatImportExportDesUtilisateurs::ExtensionFormat;
    }
    // completeBaseName drops the folder and the last suffix only, so a format named "a.b" keeps
    // its full name.
    FNomFormat = QFileInfo(chemin).completeBaseName();
    FGestionFormats = RefPtr<IGestionFormatImportExport>(NewObject<TGestionFormatImportExportDesUtilisateurs>(FChoixFichierFormats.Get(), chemin));
    // Read into a separate object so that a failed load leaves FProprietes untouched.
    TProprietes lues;
    if (FGestionFormats->ChargerFormat(FNomFormat, lues)) {
        FProprietes = lues;
        FSauvegardeFormat->InitialiserLesParametresDImport(FProprietes, FViewBase.get(), FViewSimulation.get(), FCorrespondance.get());
    } else if (FNomFormat != NomFormatParDefaut && FGestionFormats->ChargerFormat(NomFormatParDefaut, lues)) {
        FProprietes = lues;
        FSauvegardeFormat->InitialiserLesParametresDImport(FProprietes, FViewBase.get(), FViewSimulation.get(), FCorrespondance.get());
        FNomFormat = NomFormatParDefaut;
    } else {
        // the user base has no default format of its own: the current options stand for it
        FNomFormat = NomFormatParDefaut;
        FProprietes = TProprietes();
        // The opposite direction from the branches above: the options are collected from the views
        // into FProprietes, so the format describes what the dialog shows.
        FSauvegardeFormat->CollecterLesParametresDImport(FViewBase.get(), FViewSimulation.get(), FCorrespondance.get(), FProprietes);
    }
    LabelNomFormat->SetCaption(FNomFormat);
    // Set after the format is applied, since that step is handed the same view; the clipboard thus
    // stays the source whatever format was loaded.
    if (FDepuisPressePapier) FViewSimulation->SetTypeSource(TypeSourceImport::tsiClipboard);
    AfficherOptions();
    RestaurerPlacementFiche(this, CheminPlacement, QString(), 1);
    // Loading and displaying a format is no change by the user; without this, closing at once
    // could ask to save it.
    SetModifie(false);
    RafraichirChamps(true);
}

QList<TVWRadioButton*> TFicheImportAsciiUtilisateurMD::Separateurs() const
{
    return {RBTabulation, RBPointVirgule, RBEspace, RBVirgule, RBAutre};
}

// Copies the views' options into the widgets. The SansClick setters and FEnAffichage keep this
// from being taken for the user's own input.
void TFicheImportAsciiUtilisateurMD::AfficherOptions()
{
    FEnAffichage = true;
    // The destructor lowers the flag on every way out, exceptions included; left raised, it would
    // make the dialog ignore typing in EditAutre.
    struct TFin
    {
        bool& Drapeau;
        ~TFin() { Drapeau = false; }
    } fin{FEnAffichage};
    TViewSourceImportTxt* vue = FViewSimulation->ViewSourceTxt();
    const QChar separateur = vue ? vue->SeparateurChamps() : QChar();
    bool connu = false;
    for (TVWRadioButton* b : Separateurs()) {
        const int32_t tag = b->property("tag").toInt();
        // Tag 0 is excluded, so RBAutre is unticked in this loop and dealt with below. A separator
        // ';' has code 59 and ticks RBPointVirgule.
        const bool coche = tag != 0 && !separateur.isNull() && separateur.unicode() == tag;
        connu = connu || coche;
        b->SetCheckedSansClick(coche);
    }
    // A separator without a button of its own goes to RBAutre: for '|', code 124, no tag matches,
    // so RBAutre is ticked and EditAutre shows '|'. A null separator leaves every button unticked.
    if (!connu && !separateur.isNull()) {
        RBAutre->SetCheckedSansClick(true);
        EditAutre->setText(QString(separateur));
    }
    if (vue) {
        TVWCustomRadioCheck::SetCheckedSansClick(ChampsPremiereLigne, vue->AvecEntete());
        // Searched by text, not by index: 3 is found at index 2. A number that isn't in the list
        // selects index 1, the text "2".
        const int i = ComboLignesIgnorees->findText(QString::number(vue->NePasImporterXPremieresLignes()));
        ComboLignesIgnorees->setCurrentIndex(i >= 0 ? i : 1);
        ComboLignesIgnorees->setEnabled(vue->AvecEntete());
        // -1 means that the preview covers all lines, the value CBToutVisualiserClick writes.
        TVWCustomRadioCheck::SetCheckedSansClick(CBToutVisualiser, vue->NombreLignesASimuler() == -1);
    }
    if (TOptionsFormatImportMD* format = FViewSimulation->GetOptionsFormatMD())
        TVWCustomRadioCheck::SetCheckedSansClick(CheckBoxFermerImport, format->FermerApresAction());
    PanelSource->setVisible(!FDepuisPressePapier);
}

void TFicheImportAsciiUtilisateurMD::ChoixTypeDonneesChange()
{
    ChoisirTable(CBChoixDonnees->currentIndex());
    RafraichirChamps(true);
}

// The answer is not needed: after a cancel or a failed read FFluxSource is still the former
// stream, and the preview is redone from it, or emptied if there is none.
void TFicheImportAsciiUtilisateurMD::BtnChangerSourceClick(QObject*)
{
    ChoisirFichierSource();
    RafraichirChamps(true);
}

void TFicheImportAsciiUtilisateurMD::ChoixSeparateurClick(QObject* ASender)
{
    TViewSourceImportTxt* vue = FViewSimulation->ViewSourceTxt();
    auto* bouton = dynamic_cast<TVWRadioButton*>(ASender);
    if (!vue || !bouton) return;
    const int32_t tag = bouton->property("tag").toInt();
    // Tag 59 gives ';' directly. Tag 0 gives the character in EditAutre, or a null one while that
    // field is empty.
    QChar separateur = tag == 0 ? QChar() : QChar(char16_t(tag));
    if (tag == 0 && !EditAutre->text().isEmpty()) separateur = EditAutre->text().at(0);
    vue->SetSeparateurChamps(separateur);
    SetModifie(true);
    RafraichirChamps(true);
}

void TFicheImportAsciiUtilisateurMD::EditAutreChange()
{
    TViewSourceImportTxt* vue = FViewSimulation->ViewSourceTxt();
    // Text typed while another button is ticked has no effect yet; ChoixSeparateurClick picks it
    // up when RBAutre is chosen.
    if (!vue || !RBAutre->Checked()) return;
    vue->SetSeparateurChamps(EditAutre->text().isEmpty() ? QChar() : EditAutre->text().at(0));
    SetModifie(true);
    RafraichirChamps(true);
}

void TFicheImportAsciiUtilisateurMD::ComboLignesIgnoreesChange()
{
    // The number is read from the item's text, since the index is one lower.
    if (TViewSourceImportTxt* vue = FViewSimulation->ViewSourceTxt()) vue->SetNePasImporterXPremieresLignes(ComboLignesIgnorees->currentText().toInt());
    SetModifie(true);
    RafraichirChamps(true);
}

void TFicheImportAsciiUtilisateurMD::ChampsPremiereLigneClick(QObject*)
{
    if (TViewSourceImportTxt* vue = FViewSimulation->ViewSourceTxt()) vue->SetAvecEntete(ChampsPremiereLigne->Checked());
    // The count has a meaning only while lines are skipped, so the combo box follows the check
    // box, as in AfficherOptions.
    ComboLignesIgnorees->setEnabled(ChampsPremiereLigne->Checked());
    SetModifie(true);
    RafraichirChamps(true);
}

void TFicheImportAsciiUtilisateurMD::CBToutVisualiserClick(QObject*)
{
    // -1 shows every line; otherwise the preview stops at 10, which keeps it short for a large
    // file.
    if (TViewImportSource* vue = FViewSimulation->ViewSource()) vue->SetNombreLignesASimuler(CBToutVisualiser->Checked() ? -1 : 10);
    SetModifie(true);
    RafraichirChamps(true);
}

// The preview is not redone, because this option only decides whether the dialog closes after an
// import.
void TFicheImportAsciiUtilisateurMD::CheckBoxFermerImportClick(QObject*)
{
    if (TOptionsFormatImportMD* format = FViewSimulation->GetOptionsFormatMD()) format->SetFermerApresAction(CheckBoxFermerImport->Checked());
    SetModifie(true);
}

// Returns true only once a file has been chosen and read. On a cancel, an oversized or unreadable
// file, or an exception, FFluxSource keeps the former content; exceptions end here as a message.
bool TFicheImportAsciiUtilisateurMD::ChoisirFichierSource()
{
    if (!FChoixFichierSource) return false;
    TViewImportExportTable* table = FViewBase->ViewTable();
    FNomFichierSource = table ? table->NomFichier() : QString();
    // Only the file name is proposed, without its folder. The same variable then carries the
    // chosen file to the size test and the reading.
    QString nom = QFileInfo(FNomFichierSource).fileName();
    try {
        if (!FChoixFichierSource->ChoisirFichier(nom, false, LoadResString(SChoisirFichierImport), QString(), QString(),
                                                 FViewSimulation->GetExtensionSource(), FViewSimulation->GetFiltreSource()))
            return false;
        // a file of another kind chosen by mistake must not fill the memory
        const QFileInfo info(nom);
        // Tested before the reading, which loads the whole file into memory. A file of exactly
        // TailleMaxSource is accepted, and one that doesn't exist goes on to LireFichier, whose
        // failure is reported below.
        if (info.exists() && info.size() > TailleMaxSource) {
            MessageInformationSansTitre(LoadResString(SFichierTropGros).replace(QStringLiteral("%s"), nom));
            return false;
        }
        QByteArray octets;
        if (!FChoixFichierSource->LireFichier(nom, octets)) {
            MessageInformationSansTitre(LoadResString(SFichierIllisible).replace(QStringLiteral("%s"), nom));
            return false;
        }
        // This frees the former stream, whose raw pointer the simulation view was given, so
        // RafraichirChamps must follow to hand it the new one.
        FFluxSource = std::make_unique<TBytesStream>(octets);
        // Compared before FNomFichierSource is overwritten below; choosing the same file again is
        // not a change to the format.
        if (nom != FNomFichierSource) SetModifie(true);
        LabelNomFichier->SetCaption(nom);
        FNomFichierSource = nom;
        if (table) table->SetNomFichier(nom);
        return true;
    } catch (const std::exception& e) {
        MessageInformationSansTitre(TexteException(e));
        return false;
    }
}

// Redoes the preview in a fixed order: give the view its stream, open the source in simulation
// mode, prepare the importer with it, then attach it all to the frame. Each step uses what the one
// before it set up.
void TFicheImportAsciiUtilisateurMD::RafraichirChamps(bool AReinitialiser)
{
    // Clipboard mode has no stream, so a missing one means "nothing to show" only when reading
    // from a file.
    if (!FFluxSource && !FDepuisPressePapier) {
        FFrameChamps->ViderAffichage();
        return;
    }
    if (!FDepuisPressePapier) FViewSimulation->SetFichier(FFluxSource.get(), QString());
    TImport* import = FViewBase->ImportUtilisateurs();
    // The source is opened even without a reset if there is none yet, because the lines below pass
    // it on.
    if (AReinitialiser || !FViewSimulation->ViewSource()->Source()) FViewSimulation->InitSourceImport(true);
    if (import) import->PreparerImport(FViewSimulation->ViewSource()->Source());
    FFrameChamps->AttacherSourceTexte(FViewSimulation.get(), FViewBase->ViewTable(), import, FCorrespondance.get(), AReinitialiser);
}

// Reads the source again from the start, this time in full, and imports it with the matching
// chosen in the frame. The simulation is put back afterwards, on success and on error alike.
void TFicheImportAsciiUtilisateurMD::BtnImporterClick(QObject*)
{
    TImportUtilisateurs* import = FViewBase->ImportUtilisateurs();
    TCorrespondanceImport* travail = FFrameChamps->GetCorrespondance();
    if (!import || (!FFluxSource && !FDepuisPressePapier)) {
        MessageInformationSansTitre(LoadResString(SAucuneDonnee));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool curseur = true;
    // Qt stacks override cursors, so each one set must be restored exactly once. The flag makes
    // further calls harmless: the cursor is restored before a message opens and again, without
    // effect, on the common way out.
    const auto finCurseur = [&curseur] {
        if (curseur) QApplication::restoreOverrideCursor();
        curseur = false;
    };
    bool fermer = false;
    try {
        if (!FDepuisPressePapier) FViewSimulation->SetFichier(FFluxSource.get(), QFileInfo(FNomFichierSource).fileName());
        // the real reading reads every line
        FViewSimulation->InitSourceImport(false);
        TSourceImport* source = FViewSimulation->ViewSource()->Source();
        if (source) import->PreparerImport(source);
        std::unique_ptr<TCorrespondanceImport> correspondance;
        // The full reading gets a correspondence of its own, built from its columns; the user's
        // choices are then copied into it.
        if (source) source->InitialiserCorrespondance(correspondance);
        if (source && correspondance && travail && correspondance->NbChampsSources() > 0) {
            for (int32_t i = 0; i < correspondance->NbChampsSources(); ++i) {
                const QString colonne = correspondance->GetChampSource(i);
                // Copied by column name and not by index, so a choice follows its column whatever
                // position it has in the other correspondence.
                correspondance->Associer(colonne, travail->GetAssocie(colonne));
            }
            import->LancerImport(source, correspondance.get(), {});
            const QString rapport = import->RecupererRapportFinal();
            // Before the report, so that the message box doesn't open under the wait cursor.
            finCurseur();
            MessageInformation(rapport, LoadResString(SRapportImport));
        } else {
            finCurseur();
            MessageInformationSansTitre(LoadResString(SAucuneDonnee));
        }
    } catch (...) {
        finCurseur();
        // the dry run is put back before the error goes on to the application
        RafraichirChamps(true);
        // The caller's list is refreshed on failure too, since users may have been written before
        // the error.
        if (FActualisable) FActualisable->Actualiser();
        throw;
    }
    finCurseur();
    // InitSourceImport(false) left the view on the full reading; this returns it to the
    // simulation.
    RafraichirChamps(true);
    if (FActualisable) FActualisable->Actualiser();
    // An import that threw doesn't get here, so the dialog then stays open. done still offers to
    // save a changed format.
    if (CheckBoxFermerImport->Checked()) fermer = true;
    if (fermer) done(mrOk);
}

void TFicheImportAsciiUtilisateurMD::BtnLoadFormatClick(QObject*)
{
    if (!FGestionFormats) return;
    QString chemin;
    TProprietes lues;
    // The lower right corner of the button in screen coordinates, from which the format manager
    // gets the rectangle it is passed.
    const QPoint coin = BtnLoadFormat->mapToGlobal(QPoint(BtnLoadFormat->width(), BtnLoadFormat->height()));
    // Leaving here on a refusal comes before any assignment, so the current format stays whole.
    if (!FGestionFormats->OuvrirFormat(this, QRect(coin, QSize(1, 2)), chemin, lues)) return;
    FProprietes = lues;
    FNomFormat = QFileInfo(chemin).completeBaseName();
    FSauvegardeFormat->InitialiserLesParametresDImport(FProprietes, FViewBase.get(), FViewSimulation.get(), FCorrespondance.get());
    LabelNomFormat->SetCaption(FNomFormat);
    // Remembers the path so that the next dialog in this session starts from this format.
    EcrireValeurSession(ValeurSessionFormat, chemin);
    // Comes after the format is applied and before the display: the options now equal the saved
    // format.
    SetModifie(false);
    AfficherOptions();
    RafraichirChamps(true);
}

void TFicheImportAsciiUtilisateurMD::BtnSaveFormatClick(QObject*)
{
    // EnregistrerFormat clears this mark only after writing, so a save given up half-way leaves
    // the format marked as changed.
    SetModifie(true);
    EnregistrerFormat();
}

// Saves the current options under a name the user picks. Nothing is changed until the name is
// confirmed, and the changed mark is cleared last, once the format has been written.
void TFicheImportAsciiUtilisateurMD::EnregistrerFormat()
{
    if (!FGestionFormats) return;
    // Goes in as the current name and comes back as the chosen path, from which the new name is
    // taken.
    QString chemin = FNomFormat;
    const QPoint coin = BtnSaveFormat->mapToGlobal(QPoint(BtnSaveFormat->width(), BtnSaveFormat->height()));
    if (!FGestionFormats->EnregistrerFormatSous(this, QRect(coin, QSize(1, 1)), chemin)) return;
    FNomFormat = QFileInfo(chemin).completeBaseName();
    LabelNomFormat->SetCaption(FNomFormat);
    // Starting from an empty object keeps entries of the former format out of the new one.
    FProprietes = TProprietes();
    TCorrespondanceImport* travail = FFrameChamps->GetCorrespondance();
    // The frame's correspondence holds the user's latest choices; FCorrespondance serves only when
    // the frame has none.
    FSauvegardeFormat->CollecterLesParametresDImport(FViewBase.get(), FViewSimulation.get(), travail ? travail : FCorrespondance.get(),
                                                     FProprietes);
    FGestionFormats->EcrireFormat(FNomFormat, &FProprietes);
    // Brings FCorrespondance into line with what was just saved, because RafraichirChamps passes
    // it to the frame at each refresh.
    FSauvegardeFormat->InitialiserLaCorrespondance(FProprietes, FViewBase.get(), FViewSimulation.get(), FCorrespondance.get());
    EcrireValeurSession(ValeurSessionFormat, chemin);
    SetModifie(false);
}

void TFicheImportAsciiUtilisateurMD::reject()
{
    // Qt sends Escape and the window's close button here. The explicit mrCancel matters, since
    // done compares with it to leave without a question.
    done(mrCancel);
}

// Closing by button, by cancel or after an import ends here. A refusal to save, or a save given
// up, does not keep the dialog open.
void TFicheImportAsciiUtilisateurMD::done(int AResultat)
{
    // The question comes last in the condition, so it is asked only for a visible dialog with a
    // changed format that isn't being cancelled: BtnFermer with FModifie true asks, reject does
    // not.
    if (isVisible() && FModifie && AResultat != mrCancel &&
        MessageConfirmation(LoadResString(SEnregistrerAvantDeQuitter), QString()) == mrYes)
        EnregistrerFormat();
    // The placement is saved on a cancel too, and before the inherited call, which hides the
    // dialog and would make isVisible false.
    if (isVisible()) EnregistrerPlacementFiche(this, CheminPlacement, QString());
    inherited::done(AResultat);
}
