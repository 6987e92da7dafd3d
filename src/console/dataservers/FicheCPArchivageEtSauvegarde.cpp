/*
 * Builds the settings page for automatic backups and database archiving, and passes the user's
 * changes to the IAdminGestionArchivageSauvegarde object given to AffecterGestion. The page keeps
 * no copy of the settings. A handler that changes one setting reads the whole parameter record
 * from FGestion, alters its field and sends the record back. Actualiser then redraws from FGestion
 * wherever other controls depend on the change. Until FGestion is set, the handlers and Actualiser
 * return without doing anything. The in-place entries, the clock and the folder choice go through
 * replaceable members.
 */
#include "console/dataservers/FicheCPArchivageEtSauvegarde.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "serialisation/datetime/Duree.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

VW_RESOURCESTRING(SArchSauvParametresSauvegardeTitre, "Paramètres de sauvegarde et d'archivage");
VW_RESOURCESTRING(SArchSauvSauvegardeAutomatique, "Sauvegarde automatique");
VW_RESOURCESTRING(SArchSauvArchivageDeLaBase, "Archivage de la base");
VW_RESOURCESTRING(SArchSauvFrequenceDesSauvegardes, "Fréquence des sauvegardes :");
VW_RESOURCESTRING(SArchSauvSoitUneSauvegarde, "(soit 1 sauvegarde)");
// The %d receives the number of backups; numbers below 2 use the singular text above instead.
VW_RESOURCESTRING(SArchSauvSoitNSauvegardes, "(soit %d sauvegardes)");
VW_RESOURCESTRING(SArchSauvRepertoireDestination, "Répertoire de destination :");
VW_RESOURCESTRING(SArchSauvRepertoireNonAccessible, "Répertoire de destination non accessible");
VW_RESOURCESTRING(SArchSauvReinitialiser, "Réinitialiser");
VW_RESOURCESTRING(SArchSauvArchivageChaqueJour, "Archivage chaque jour à :");
VW_RESOURCESTRING(SArchSauvNombreArchivesConservees, "Nombre d'archives conservées :");
VW_RESOURCESTRING(SArchSauvArchiverLes, "Archiver les :");
VW_RESOURCESTRING(SArchSauvPhotos, "Photos");
VW_RESOURCESTRING(SArchSauvCourriersEnvoyes, "Courriers envoyés");
VW_RESOURCESTRING(SArchSauvDocumentsJoints, "Documents joints");
VW_RESOURCESTRING(SArchSauvReinitialiserParametres, "Réinitialiser les paramètres");
VW_RESOURCESTRING(SArchSauvVoirSauvegardesEtArchives, "Voir les sauvegardes et archives");
VW_RESOURCESTRING(SArchSauvActiverSauvegarde, "Activer la sauvegarde automatique");
VW_RESOURCESTRING(SArchSauvActiverArchivage, "Activer l'archivage de la base");
VW_RESOURCESTRING(SArchSauvAccesParametresSansBase,
                  "L'accès aux paramètres de sauvegarde et d'archivage n'est possible que si une base est chargée.");
VW_RESOURCESTRING(SArchSauvParametresAvecLaBase, "En effet, ces paramètres sont enregistrés avec ceux de la base.");
// Shown in red beside the settings when FGestion reports a client base in VOR context, while the
// whole panel is disabled.
VW_RESOURCESTRING(SArchSauvParametresLectureSeuleVOR,
                  "Les paramètres de sauvegarde et d'archivage de cette base client en contexte VOR ont été modifiés en mémoire "
                  "(répertoire) et ne sont pas modifiables. Les valeurs initiales du client seront restaurées dans le fichier à "
                  "chaque enregistrement. Aucune sauvegarde et archivage ne seront réalisés dans ce contexte (voir Options "
                  "dynamiques pour cas particulier)");
// This text and the next are joined around the two bounds to make one sentence.
VW_RESOURCESTRING(SArchSauvValeurInvalideEntre, "Valeur invalide : vous devez saisir une valeur comprise entre");
VW_RESOURCESTRING(SArchSauvEt, "et");
VW_RESOURCESTRING(SArchSauvRechercherUnDossier, "Rechercher un dossier");
VW_RESOURCESTRING(SArchSauvToutesLesHeures, "Toutes les heures");
VW_RESOURCESTRING(SArchSauvToutesLes2Heures, "Toutes les 2 heures");
VW_RESOURCESTRING(SArchSauvToutesLes4Heures, "Toutes les 4 heures");
VW_RESOURCESTRING(SArchSauvToutesLes6Heures, "Toutes les 6 heures");
VW_RESOURCESTRING(SArchSauvToutesLes12Heures, "Toutes les 12 heures");
VW_RESOURCESTRING(SArchSauvToutesLes24Heures, "Toutes les 24 heures");

namespace {

// Both bounds are accepted values. They are also written out as text in the message of
// PanelNbArchivesConserveesClick, and the entry there is limited to three characters, just enough
// for 100; a change here has to be carried over to both.
constexpr int32_t NombreMinArchives = 1;
constexpr int32_t NombreMaxArchives = 100;

// Sets the box without sending a click. Actualiser relies on it: an ordinary click would run the
// box's handler and write back to FGestion the value just read from it.
void Cocher(TVWCheckBox* ACase, bool AValeur)
{
    TVWCustomRadioCheck::SetCheckedSansClick(ACase, AValeur);
}

// The time of day of a date-time as "hh:nn".
QString TexteHeure(TDateTime AHeure)
{
    // A TDateTime counts days, with the time of day as the fraction, so taking away the whole part
    // leaves a value from 0 up to, but not including, 1.
    const double fraction = AHeure - std::floor(AHeure);
    // Rounds to the nearest minute, so a fraction stored slightly too low does not lose one.
    // 0.3125 gives 450 minutes, or 07:30. From 23:59:30 the rounding reaches 1440, which the
    // modulo turns into 0, so the text is 00:00 and never 24:00.
    const int32_t minutes = int32_t(std::lround(fraction * 1440.0)) % 1440;
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Like the other small builders below, it makes a child of AParent, so Qt deletes the widget with
// its parent and nobody has to free it. The object name is the one the member has, and the height
// is fixed at 18.
TVWLabel* Libelle(QWidget* AParent, const char* ANom, const QString& ATexte, int32_t AX, int32_t AY, int32_t ALargeur)
{
    auto* l = new TVWLabel(AParent);
    l->setObjectName(QString::fromLatin1(ANom));
    l->SetCaption(ATexte);
    l->setGeometry(AX, AY, ALargeur, 18);
    return l;
}

// OnClick is left for the constructor to set, since each button has its own handler.
TVWButton* Bouton(QWidget* AParent, const char* ANom, const QString& ATexte, QRect AGeometrie)
{
    auto* b = new TVWButton(AParent);
    b->setObjectName(QString::fromLatin1(ANom));
    b->SetCaption(ATexte);
    b->setGeometry(AGeometrie);
    return b;
}

TVWCheckBox* Case(QWidget* AParent, const char* ANom, const QString& ATexte, QRect AGeometrie)
{
    auto* c = new TVWCheckBox(AParent);
    c->setObjectName(QString::fromLatin1(ANom));
    c->SetCaption(ATexte);
    c->setGeometry(AGeometrie);
    return c;
}

// A panel that shows a value and opens an editor over itself when used. It has no OnClick here:
// eventFilter turns mouse, focus and key events into an entry.
TVWPanelEdit* Valeur(QWidget* AParent, const char* ANom, QRect AGeometrie)
{
    auto* p = new TVWPanelEdit(AParent);
    p->setObjectName(QString::fromLatin1(ANom));
    p->setGeometry(AGeometrie);
    p->setCursor(Qt::PointingHandCursor);
    // Strong focus lets the panel be reached by Tab as well as by a click, and eventFilter needs
    // that focus to open the entry from the keyboard.
    p->setFocusPolicy(Qt::StrongFocus);
    return p;
}

// Read-only because the path is not typed: it changes through the browse button or a reset, and
// Actualiser writes it.
TVWEdit* Chemin(QWidget* AParent, const char* ANom, QRect AGeometrie)
{
    auto* e = new TVWEdit(AParent);
    e->setObjectName(QString::fromLatin1(ANom));
    e->setReadOnly(true);
    e->setGeometry(AGeometrie);
    return e;
}

// ATag tells BtnParcourirClick which folder is concerned: 1 for backups, 2 for archives. No
// position is given, as Actualiser puts the button beside its path field.
TVWFlatBoutonImage* Parcourir(QWidget* AParent, const char* ANom, int32_t ATag)
{
    auto* b = new TVWFlatBoutonImage(AParent);
    b->setObjectName(QString::fromLatin1(ANom));
    b->setProperty("Tag", ATag);
    b->SetModeTroisPoints();
    b->resize(24, 22);
    return b;
}

// Both widgets must have the same parent, since x and y are relative to it. A field at x 10 with a
// width of 380 puts the button at x 390.
void PlacerADroite(QWidget* ABouton, QWidget* AEdition)
{
    ABouton->move(AEdition->x() + AEdition->width(), AEdition->y());
}

} // namespace

// --- the frequency choice

void TUtilitaireParametresSauvegarde::RemplirComboBoxFrequenceSauvegardes(TVWComboBox* AComboBox)
{
    // Emptied first, so a second call replaces the items and does not add six more.
    AComboBox->clear();
    // In minutes mode the six items stand for 1, 2, 4, 6, 12 and 24 minutes where they otherwise
    // stand for the same numbers of hours. The positions match, so the index conversions below
    // serve both lists.
    if (GOptionsCommunProduits.sauvegardeserveur.enminutes) {
        for (const char* m : {"1 min", "2 min", "4 min", "6 min", "12 min", "24 min"}) AComboBox->addItem(QString::fromLatin1(m));
        return;
    }
    // The order counts: the three conversions below work on positions, so moving an item here
    // means changing all of them.
    for (const TResourceString* r : {&SArchSauvToutesLesHeures, &SArchSauvToutesLes2Heures, &SArchSauvToutesLes4Heures, &SArchSauvToutesLes6Heures,
                                     &SArchSauvToutesLes12Heures, &SArchSauvToutesLes24Heures})
        AComboBox->addItem(LoadResString(*r));
}

// Turns a list position into a number of backups per 24 units, that is 24 divided by the interval.
// Position 2, every 4 hours, gives 6. A position outside the list, such as -1 for no selection,
// gives 0.
int32_t TUtilitaireParametresSauvegarde::ConvertirItemIndexEnFrequenceSauvegarde(int32_t ANombre)
{
    switch (ANombre) {
    case 0: return 24;
    case 1: return 12;
    case 2: return 6;
    case 3: return 4;
    case 4: return 2;
    case 5: return 1;
    default: return 0;
    }
}

// The reverse of the previous conversion: 4 backups gives position 3, every 6 hours, which
// converts back to 4. 24 has no case of its own because it belongs to position 0, and so does any
// number the list cannot show.
int32_t TUtilitaireParametresSauvegarde::ConvertirFrequenceSauvegardeEnItemIndex(int32_t ANombre)
{
    switch (ANombre) {
    case 1: return 5;
    case 2: return 4;
    case 4: return 3;
    case 6: return 2;
    case 12: return 1;
    default: return 0;
    }
}

// Starts from the interval in hours, not from a number of backups: 6 here means every 6 hours and
// gives position 3, while 6 backups would give position 2. One hour and intervals not in the list
// fall on position 0.
int32_t TUtilitaireParametresSauvegarde::ConvertirNbHeureEnItemIndexFrequence(int32_t ANombre)
{
    switch (ANombre) {
    case 2: return 1;
    case 4: return 2;
    case 6: return 3;
    case 12: return 4;
    case 24: return 5;
    default: return 0;
    }
}

// --- the frame

TFicheCPArchivageEtSauvegarde::TFicheCPArchivageEtSauvegarde(QWidget* AOwner) : inherited(AOwner)
{
    setObjectName(QStringLiteral("FicheCPArchivageEtSauvegarde"));
    // Actualiser shows the CBDocumentsJoints box only while FAA_DocumentsJoints is in this set.
    ContenuArchive = {TypeFichierAnnexeArchive::FAA_Photos, TypeFichierAnnexeArchive::FAA_DocumentsJoints,
                      TypeFichierAnnexeArchive::FAA_ModelesDocuments};
    QWidget* c = Contenu();
    // The title takes 26 pixels and the panel under it 374, which makes up the 400 of the minimum
    // height.
    c->setMinimumSize(780, 400);
    PanelTitre = new TVWPanelTitre(c);
    PanelTitre->setObjectName(QStringLiteral("PanelTitre"));
    PanelTitre->SetCaption(LoadResString(SArchSauvParametresSauvegardeTitre));
    PanelTitre->setGeometry(0, 0, 780, 26);
    PanelSauvegardeEtArchivage = new TVWSkinPanel(c);
    PanelSauvegardeEtArchivage->setObjectName(QStringLiteral("PanelSauvegardeEtArchivage"));
    PanelSauvegardeEtArchivage->setGeometry(0, 26, 780, 374);
    QWidget* p = PanelSauvegardeEtArchivage;

    LabelPasDeBase = new TVWLabel(p);
    LabelPasDeBase->setObjectName(QStringLiteral("LabelPasDeBase"));
    LabelPasDeBase->SetWordWrap(true);
    // One label holds both sentences on separate lines.
    LabelPasDeBase->SetCaption(LoadResString(SArchSauvAccesParametresSansBase) + QStringLiteral("\r\n") + LoadResString(SArchSauvParametresAvecLaBase));
    LabelPasDeBase->setGeometry(0, 10, p->width() - 10, 40);
    // Shown only by Actualiser, when no base is associated; it then takes the place of the
    // settings.
    LabelPasDeBase->hide();

    PanelSauvegarde = new TVWGroupBox(p);
    PanelSauvegarde->setObjectName(QStringLiteral("PanelSauvegarde"));
    PanelSauvegarde->setGeometry(10, 10, 540, 112);
    LabelFrequenceSauvegarde = Libelle(PanelSauvegarde, "LabelFrequenceSauvegarde", LoadResString(SArchSauvFrequenceDesSauvegardes), 10, 30, 175);
    ComboBoxFrequenceSauvegardes = new TVWComboBox(PanelSauvegarde);
    ComboBoxFrequenceSauvegardes->setObjectName(QStringLiteral("ComboBoxFrequenceSauvegardes"));
    ComboBoxFrequenceSauvegardes->setGeometry(190, 26, 170, 22);
    // the user's choice only: filling or refreshing the box sends nothing
    QObject::connect(ComboBoxFrequenceSauvegardes, &QComboBox::activated, ComboBoxFrequenceSauvegardes,
                     [this] { ComboBoxFrequenceChange(ComboBoxFrequenceSauvegardes); });
    LabelFreq = Libelle(PanelSauvegarde, "LabelFreq", QString(), 370, 30, 160);
    LabelRepertoireDestinationSauv =
        Libelle(PanelSauvegarde, "LabelRepertoireDestinationSauv", LoadResString(SArchSauvRepertoireDestination), 10, 58, 380);
    lblOkTPanelCheminRepertoireSauv = Chemin(PanelSauvegarde, "lblOkTPanelCheminRepertoireSauv", QRect(10, 78, 380, 22));
    BtnParcourir = Parcourir(PanelSauvegarde, "BtnParcourir", 1);
    // The two browse buttons share this handler, which tells them apart by their Tag.
    BtnParcourir->OnClick = TNotifyEvent::De<&TFicheCPArchivageEtSauvegarde::BtnParcourirClick>(this);
    // Actualiser shows this button only while the backup folder is reported as not accessible.
    FBoutonReinitSauvegarde = Bouton(PanelSauvegarde, "FBoutonReinitSauvegarde", LoadResString(SArchSauvReinitialiser), QRect(420, 77, 110, 24));
    FBoutonReinitSauvegarde->OnClick = TNotifyEvent::De<&TFicheCPArchivageEtSauvegarde::FBoutonReinitSauvegardeClick>(this);

    PanelArchivage = new TVWGroupBox(p);
    PanelArchivage->setObjectName(QStringLiteral("PanelArchivage"));
    PanelArchivage->setGeometry(10, 134, 540, 180);
    LabelHeureArchivage = Libelle(PanelArchivage, "LabelHeureArchivage", LoadResString(SArchSauvArchivageChaqueJour), 10, 30, 175);
    PanelHoraireArchivage = Valeur(PanelArchivage, "PanelHoraireArchivage", QRect(190, 26, 60, 22));
    LabelNbArchivesConservees =
        Libelle(PanelArchivage, "LabelNbArchivesConservees", LoadResString(SArchSauvNombreArchivesConservees), 10, 58, 175);
    PanelNbArchivesConservees = Valeur(PanelArchivage, "PanelNbArchivesConservees", QRect(190, 54, 60, 22));
    LabelRepertoireDestinationArch =
        Libelle(PanelArchivage, "LabelRepertoireDestinationArch", LoadResString(SArchSauvRepertoireDestination), 10, 86, 380);
    lblOkTPanelCheminRepertoireArch = Chemin(PanelArchivage, "lblOkTPanelCheminRepertoireArch", QRect(10, 106, 380, 22));
    // Tag 2 is the value BtnParcourirClick tests for; anything else is treated as the backup
    // folder.
    BtnParcourirBis = Parcourir(PanelArchivage, "BtnParcourirBis", 2);
    BtnParcourirBis->OnClick = TNotifyEvent::De<&TFicheCPArchivageEtSauvegarde::BtnParcourirClick>(this);
    FBoutonReinitaliserArchive =
        Bouton(PanelArchivage, "FBoutonReinitaliserArchive", LoadResString(SArchSauvReinitialiser), QRect(420, 105, 110, 24));
    FBoutonReinitaliserArchive->OnClick = TNotifyEvent::De<&TFicheCPArchivageEtSauvegarde::FBoutonReinitaliserArchiveClick>(this);
    LabelArchiver = Libelle(PanelArchivage, "LabelArchiver", LoadResString(SArchSauvArchiverLes), 10, 146, 90);
    CBPhotos = Case(PanelArchivage, "CBPhotos", LoadResString(SArchSauvPhotos), QRect(100, 144, 90, 22));
    CBPhotos->OnClick = TNotifyEvent::De<&TFicheCPArchivageEtSauvegarde::CBPhotosClick>(this);
    CBLettreEnvoyee = Case(PanelArchivage, "CBLettreEnvoyee", LoadResString(SArchSauvCourriersEnvoyes), QRect(195, 144, 160, 22));
    CBLettreEnvoyee->OnClick = TNotifyEvent::De<&TFicheCPArchivageEtSauvegarde::CBLettreEnvoyeeClick>(this);
    CBDocumentsJoints = Case(PanelArchivage, "CBDocumentsJoints", LoadResString(SArchSauvDocumentsJoints), QRect(360, 144, 160, 22));
    CBDocumentsJoints->OnClick = TNotifyEvent::De<&TFicheCPArchivageEtSauvegarde::CBDocumentsJointsClick>(this);

    BtnDefaut = Bouton(p, "BtnDefaut", LoadResString(SArchSauvReinitialiserParametres), QRect(10, 326, 220, 28));
    BtnDefaut->OnClick = TNotifyEvent::De<&TFicheCPArchivageEtSauvegarde::BtnDefautClick>(this);
    BtnRestaurerBase = Bouton(p, "BtnRestaurerBase", LoadResString(SArchSauvVoirSauvegardesEtArchives), QRect(240, 326, 250, 28));
    // The two activation boxes are children of the outer panel and not of the group boxes, so
    // Actualiser can lay them over the group titles using the same coordinates.
    CBActiverDesactiverSauvegarde = Case(p, "CBActiverDesactiverSauvegarde", LoadResString(SArchSauvActiverSauvegarde), QRect(0, 0, 260, 20));
    CBActiverDesactiverSauvegarde->OnClick = TNotifyEvent::De<&TFicheCPArchivageEtSauvegarde::CBActiverDesactiverSauvegardeClick>(this);
    CBActiverDesactiverArchivage = Case(p, "CBActiverDesactiverArchivage", LoadResString(SArchSauvActiverArchivage), QRect(0, 0, 260, 20));
    CBActiverDesactiverArchivage->OnClick = TNotifyEvent::De<&TFicheCPArchivageEtSauvegarde::CBActiverDesactiverArchivageClick>(this);
    // Both stay hidden until AffecterActivationDansTitres asks for them and a base is loaded.
    CBActiverDesactiverSauvegarde->hide();
    CBActiverDesactiverArchivage->hide();

    PanelAvertissement = new TVWSkinPanel(p);
    PanelAvertissement->setObjectName(QStringLiteral("PanelAvertissement"));
    // Starts at x 560, to the right of the group boxes, which end at 550.
    PanelAvertissement->setGeometry(560, 10, 210, 304);
    LabelParametresLectureSeule = new TVWLabel(PanelAvertissement);
    LabelParametresLectureSeule->setObjectName(QStringLiteral("LabelParametresLectureSeule"));
    LabelParametresLectureSeule->SetWordWrap(true);
    // The font is copied, recoloured and set back, so the label keeps its family and size.
    TFont rouge = LabelParametresLectureSeule->Font();
    rouge.Color = clRed;
    LabelParametresLectureSeule->SetFont(rouge);
    LabelParametresLectureSeule->setGeometry(4, 4, 202, 296);
    LabelParametresLectureSeule->hide();

    // Sends the panels' events through eventFilter, the one place where their entries are opened.
    for (TVWPanelEdit* v : {PanelHoraireArchivage, PanelNbArchivesConservees}) v->installEventFilter(this);
    // The list has to be filled before the first Actualiser, because setCurrentIndex cannot select
    // an item that is not there yet.
    TUtilitaireParametresSauvegarde::RemplirComboBoxFrequenceSauvegardes(ComboBoxFrequenceSauvegardes);

    // The entries and the clock are function members, so they can be replaced without touching the
    // handlers. This one drops the typed text, as the handler only needs the time.
    FSaisieHeure = [](QWidget* AControle, TypeToucheDeValidation& ATouche, TDateTime& AHeure) {
        QString texte;
        return SaisirHeureSurControle(AControle, ATouche, AHeure, texte);
    };
    // The key that ended the entry comes back in ATouche; DeplacerFocus uses it to decide where
    // the focus goes next.
    FSaisieChaine = [](QWidget* AControle, int32_t ALongueurMax, TypeToucheDeValidation& ATouche, QString& ATexte) {
        return SaisirChaineSurControle(AControle, ALongueurMax, true, false, &ValiderParEntreeOuTab, ATouche, ATexte);
    };
    // Local time, because the archiving hour is compared with the user's clock when the next date
    // is worked out.
    FMaintenant = [] { return MaintenantLocal(); };
    resize(780, 400);
}

// An entry may still be open over one of the page's panels. It is ended here, while the child
// widgets exist: Qt deletes them only after this body has run.
TFicheCPArchivageEtSauvegarde::~TFicheCPArchivageEtSauvegarde()
{
    TSingletonGestionSaisies::SortirSiEnSaisie(true);
}

// Keeps the pointer without owning it, so the object must outlive the page or be replaced first.
// With null, Actualiser returns at once and the display stays as it was.
void TFicheCPArchivageEtSauvegarde::AffecterGestion(IAdminGestionArchivageSauvegarde* AGestion)
{
    FGestion = AGestion;
    Actualiser();
}

// Chooses whether each group title is a plain text or a check box that turns the function on and
// off.
void TFicheCPArchivageEtSauvegarde::AffecterActivationDansTitres(bool AValeur)
{
    FActivationDansTitres = AValeur;
    Actualiser();
}

// Shows the state of one folder on its own label. When it is accessible, the label has its usual
// text and the reset button is hidden; otherwise the label says so in bold red and the button
// appears.
void TFicheCPArchivageEtSauvegarde::AfficherEtatRepertoire(TVWLabel* ALabel, TVWButton* ABouton, bool AOK)
{
    ABouton->setVisible(!AOK);
    TFont f = ALabel->Font();
    // the mode's own text colour: black vanished on the dark ground
    f.Color = AOK ? CouleurTexte(true) : clRed;
    // The font comes from the label and may still be bold from an earlier failure, so the style
    // has to be taken away explicitly and not merely left unset.
    if (AOK) f.Style.Exclure(TFontStyle::fsBold);
    else f.Style.Inclure(TFontStyle::fsBold);
    ALabel->SetFont(f);
    ALabel->SetCaption(LoadResString(AOK ? SArchSauvRepertoireDestination : SArchSauvRepertoireNonAccessible));
}

// Redraws the page from FGestion. Handlers call it after a change so that what depends on the new
// value, such as the number of backups or the state of a folder, is read again and not guessed.
void TFicheCPArchivageEtSauvegarde::Actualiser()
{
    if (!FGestion) return;
    // ComboBoxFrequenceChange returns while this is set, so a refresh cannot be taken for a choice
    // by the user.
    FEnActualisation = true;
    const bool base = FGestion->BaseAssociee();
    PanelSauvegarde->setVisible(base);
    PanelArchivage->setVisible(base);
    PanelAvertissement->setVisible(base);
    BtnDefaut->setVisible(base);
    BtnRestaurerBase->setVisible(base);
    LabelPasDeBase->setVisible(!base);
    // The parameters are read only with a base, since they are stored with it; without one, just
    // the explanation is visible.
    if (base) {
        PanelSauvegarde->SetCaption(LoadResString(SArchSauvSauvegardeAutomatique));
        PanelArchivage->SetCaption(LoadResString(SArchSauvArchivageDeLaBase));
        PanelSauvegardeEtArchivage->SetCaption(QString());
        // One copy of each record serves the whole refresh.
        const TypeParametresSauvegarde s = FGestion->GetParametresSauvegarde();
        const TypeParametresArchivage a = FGestion->GetParametresArchivage();
        // Minutes mode finds the position from the number of backups, the normal mode from the
        // interval in hours. 6 backups and 4 hours both lead to position 2.
        ComboBoxFrequenceSauvegardes->setCurrentIndex(
            GOptionsCommunProduits.sauvegardeserveur.enminutes
                ? TUtilitaireParametresSauvegarde::ConvertirFrequenceSauvegardeEnItemIndex(s.FrequenceSauvegarde)
                : TUtilitaireParametresSauvegarde::ConvertirNbHeureEnItemIndexFrequence(FGestion->GetIntervalleSauvegarde()));
        // Below 2 the singular text is used, which covers 0 as well as 1; 6 gives "(soit 6
        // sauvegardes)".
        LabelFreq->SetCaption(s.FrequenceSauvegarde < 2 ? LoadResString(SArchSauvSoitUneSauvegarde)
                                                        : Format(LoadResString(SArchSauvSoitNSauvegardes), {s.FrequenceSauvegarde}));
        lblOkTPanelCheminRepertoireSauv->setText(s.RepertoireSauvegarde);
        // The tooltip repeats the path, as a long one does not fit in the 380 pixels of the field.
        lblOkTPanelCheminRepertoireSauv->setToolTip(s.RepertoireSauvegarde);
        PanelHoraireArchivage->SetCaption(TexteHeure(a.HeureArchivage));
        PanelNbArchivesConservees->SetCaption(QString::number(a.NombreArchivesMax));
        lblOkTPanelCheminRepertoireArch->setText(a.RepertoireArchivage);
        lblOkTPanelCheminRepertoireArch->setToolTip(a.RepertoireArchivage);
        Cocher(CBPhotos, a.AvecPhoto);
        Cocher(CBLettreEnvoyee, a.AvecLettreEnvoyee);
        Cocher(CBDocumentsJoints, a.AvecDocJoint);
        CBDocumentsJoints->setVisible(ContenuArchive.Contient(TypeFichierAnnexeArchive::FAA_DocumentsJoints));
        for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxFrequenceSauvegardes, BtnParcourir, BtnParcourirBis,
                                                          PanelHoraireArchivage, PanelNbArchivesConservees, CBPhotos,
                                                          CBLettreEnvoyee, CBDocumentsJoints})
            w->setEnabled(true);
        // Done at each refresh, so the buttons stay against their fields even if those have been
        // moved or resized.
        PlacerADroite(BtnParcourir, lblOkTPanelCheminRepertoireSauv);
        PlacerADroite(BtnParcourirBis, lblOkTPanelCheminRepertoireArch);
        // Each check decides the look of the label and whether the reset button is offered.
        AfficherEtatRepertoire(LabelRepertoireDestinationArch, FBoutonReinitaliserArchive, FGestion->RepertoireArchivageOK());
        AfficherEtatRepertoire(LabelRepertoireDestinationSauv, FBoutonReinitSauvegarde, FGestion->RepertoireSauvegardeOK());
        // The captions set above are blanked here, otherwise the title would show under the check
        // box.
        if (FActivationDansTitres) {
            PanelSauvegarde->SetCaption(QString());
            PanelArchivage->SetCaption(QString());
            Cocher(CBActiverDesactiverSauvegarde, s.SauvegardeActive);
            // Group box and check box have the same parent, so the group's own position can be
            // used, with 8 pixels to clear the corner: x 10 gives 18.
            CBActiverDesactiverSauvegarde->move(PanelSauvegarde->x() + 8, PanelSauvegarde->y());
            Cocher(CBActiverDesactiverArchivage, a.ArchivageActif);
            CBActiverDesactiverArchivage->move(PanelArchivage->x() + 8, PanelArchivage->y());
            // Siblings overlap in stacking order, so the boxes are brought to the front to stay
            // visible and clickable over the groups.
            CBActiverDesactiverSauvegarde->raise();
            CBActiverDesactiverArchivage->raise();
        }
    }
    // Placed outside the block above so that the boxes also disappear when the base is closed.
    CBActiverDesactiverSauvegarde->setVisible(FActivationDansTitres && base);
    CBActiverDesactiverArchivage->setVisible(FActivationDansTitres && base);
    CBActiverDesactiverSauvegarde->setEnabled(true);
    CBActiverDesactiverArchivage->setEnabled(true);
    // The context is asked for only when a base is loaded, as && stops at the first false.
    const bool contexteClient = base && FGestion->GetContexteVORBaseClient();
    // Disabling the container is enough: a Qt child stays disabled while its parent is, even after
    // the setEnabled(true) calls above. The panels then also fail the isEnabled test in
    // eventFilter, so no entry can open.
    PanelSauvegardeEtArchivage->setEnabled(!contexteClient);
    LabelParametresLectureSeule->setVisible(contexteClient);
    if (contexteClient) LabelParametresLectureSeule->SetCaption(LoadResString(SArchSauvParametresLectureSeuleVOR));
    FEnActualisation = false;
}

// The position chosen becomes a number of backups, is sent to FGestion, and the refresh updates
// the label beside the list. Position 3 sends 4, and the label reads "(soit 4 sauvegardes)" if
// that is what FGestion then returns.
void TFicheCPArchivageEtSauvegarde::ComboBoxFrequenceChange(QObject*)
{
    // An index below 0 means nothing is selected; it would convert to 0 backups, so it is stopped
    // here.
    if (FEnActualisation || !FGestion || ComboBoxFrequenceSauvegardes->currentIndex() < 0) return;
    try {
        TypeParametresSauvegarde s = FGestion->GetParametresSauvegarde();
        s.FrequenceSauvegarde =
            TUtilitaireParametresSauvegarde::ConvertirItemIndexEnFrequenceSauvegarde(ComboBoxFrequenceSauvegardes->currentIndex());
        FGestion->ModifierParametresSauvegarde(s);
        Actualiser();
    } catch (const std::exception&) {
    }
}

// Edits the archiving hour over its panel, then sends the hour together with the next archiving
// date that follows from it.
void TFicheCPArchivageEtSauvegarde::PanelHoraireArchivageClick(QObject*)
{
    if (!FGestion || !FSaisieHeure) return;
    try {
        TypeParametresArchivage a = FGestion->GetParametresArchivage();
        // Only the time of day goes to the editor; a date that might be stored with the hour is
        // left out.
        TDateTime heure = a.HeureArchivage - std::floor(a.HeureArchivage);
        TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
        // False means the entry was given up: the panel and the parameters keep their values.
        if (!FSaisieHeure(PanelHoraireArchivage, touche, heure)) return;
        // Brings the result back under one day, since the next line but a few adds it to today's
        // date.
        heure -= std::floor(heure);
        PanelHoraireArchivage->SetCaption(TexteHeure(heure));
        a.HeureArchivage = heure;
        const TDateTime maintenant = FMaintenant();
        // Today at the chosen hour, or tomorrow if that moment has passed. At 15:00, an hour of
        // 22:00 gives today at 22:00, and 02:00 gives tomorrow at 02:00. An hour equal to the
        // present moment stays today, as the comparison is strict.
        TDateTime prochain = std::floor(maintenant) + heure;
        if (prochain < maintenant) prochain += 1;
        a.DateProchainArchivage = prochain;
        FGestion->ModifierParametresArchivage(a);
        Actualiser();
        // The focus moves last, because arriving on the next panel by Tab can open another entry,
        // and the refresh must be finished by then.
        DeplacerFocus(PanelHoraireArchivage, touche);
    } catch (const std::exception&) {
    }
}

// Used for focus and key events, which can also arrive while an entry is open; the test keeps a
// second one from starting over the first.
void TFicheCPArchivageEtSauvegarde::PanelHoraireArchivageEnter(QObject* ASender)
{
    if (!TSingletonGestionSaisies::EstEnSaisie()) PanelHoraireArchivageClick(ASender);
}

// Edits the number of archives kept as text, checks it, and sends it only if it is a whole number
// within the bounds.
void TFicheCPArchivageEtSauvegarde::PanelNbArchivesConserveesClick(QObject*)
{
    if (!FGestion || !FSaisieChaine) return;
    QString texte = QString::number(FGestion->GetParametresArchivage().NombreArchivesMax);
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
    // Three characters are enough for 100, the largest accepted value.
    if (!FSaisieChaine(PanelNbArchivesConservees, 3, touche, texte)) return;
    bool ok = false;
    // Spaces around the number are accepted. An empty text or one like "12a" leaves ok false and
    // is refused like a number out of range.
    const int32_t n = texte.trimmed().toInt(&ok);
    if (!ok || n < NombreMinArchives || n > NombreMaxArchives) {
        // not a whole number in range: said, nothing sent
        MessageInformation(LoadResString(SArchSauvValeurInvalideEntre) + QStringLiteral(" 1") + QStringLiteral(" ") + LoadResString(SArchSauvEt) +
                               QStringLiteral(" 100."),
                           QString());
        return;
    }
    try {
        // The record is read again after the entry, so only the number changes and the other
        // fields are those FGestion holds now.
        TypeParametresArchivage a = FGestion->GetParametresArchivage();
        a.NombreArchivesMax = n;
        FGestion->ModifierParametresArchivage(a);
        Actualiser();
        // Shows the number FGestion kept, which is the one that counts if it differs from the one
        // typed.
        PanelNbArchivesConservees->SetCaption(QString::number(FGestion->GetParametresArchivage().NombreArchivesMax));
        // Return leaves the focus on this panel, unlike in the hour panel; only Tab and Shift+Tab
        // move it on.
        if (touche == TypeToucheDeValidation::tvTabulationAvant || touche == TypeToucheDeValidation::tvTabulationArriere)
            DeplacerFocus(PanelNbArchivesConservees, touche);
    } catch (const std::exception&) {
    }
}

void TFicheCPArchivageEtSauvegarde::PanelNbArchivesConserveesEnter(QObject* ASender)
{
    if (!TSingletonGestionSaisies::EstEnSaisie()) PanelNbArchivesConserveesClick(ASender);
}

// Return and Tab go forward, Shift+Tab goes back, and any other ending leaves the focus alone. The
// reason passed to setFocus matters: eventFilter opens the entry of a value panel only when it is
// reached with a Tab or Backtab reason, which lets the user go from one to the other by keyboard.
void TFicheCPArchivageEtSauvegarde::DeplacerFocus(QWidget* AControle, TypeToucheDeValidation ATouche)
{
    if (ATouche == TypeToucheDeValidation::tvRetour || ATouche == TypeToucheDeValidation::tvTabulationAvant)
        AControle->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    else if (ATouche == TypeToucheDeValidation::tvTabulationArriere)
        AControle->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
}

void TFicheCPArchivageEtSauvegarde::BtnParcourirClick(QObject* ASender)
{
    // Ends any open entry first, so its editor does not stay over the page while the folder dialog
    // is shown.
    TSingletonGestionSaisies::SortirSiEnSaisie(false);
    if (!FGestion || !FChoixRepertoire) return;
    const auto* bouton = qobject_cast<QWidget*>(ASender);
    // Only Tag 2 means the archive folder; Tag 1, or a sender that is not a widget, means the
    // backup folder.
    const bool sauvegarde = !bouton || bouton->property("Tag").toInt() != 2;
    try {
        TypeParametresSauvegarde s = FGestion->GetParametresSauvegarde();
        TypeParametresArchivage a = FGestion->GetParametresArchivage();
        // The folder returned by the check is where the dialog starts; the same variable then
        // receives the user's choice.
        QString chemin = sauvegarde ? FGestion->VerifierRepertoireSauvegarde() : FGestion->VerifierRepertoireArchivage();
        // A cancelled dialog or an empty path changes nothing, so an existing folder is never
        // replaced by an empty one.
        if (!FChoixRepertoire->ChoisirRepertoire(chemin, true, LoadResString(SArchSauvRechercherUnDossier), QString()) || chemin.isEmpty())
            return;
        // Only the record that holds the chosen folder is sent back; the other was read but is
        // left as it is.
        if (sauvegarde) {
            s.RepertoireSauvegarde = chemin;
            FGestion->ModifierParametresSauvegarde(s);
        } else {
            a.RepertoireArchivage = chemin;
            FGestion->ModifierParametresArchivage(a);
        }
        // Checks the new folder again, which sets the colour of its label and the visibility of
        // its reset button.
        Actualiser();
    } catch (const EAbort&) {
    } catch (const std::exception&) {
    }
}

// The order counts: the folder is checked after the reset, so the check applies to the new
// settings, and the refresh comes last to show the outcome.
void TFicheCPArchivageEtSauvegarde::FBoutonReinitSauvegardeClick(QObject*)
{
    TSingletonGestionSaisies::SortirSiEnSaisie(false);
    if (!FGestion) return;
    FGestion->InitialiserSauvegarde();
    FGestion->VerifierRepertoireSauvegarde();
    Actualiser();
}

// Same sequence as for backups, applied to the archive settings only.
void TFicheCPArchivageEtSauvegarde::FBoutonReinitaliserArchiveClick(QObject*)
{
    TSingletonGestionSaisies::SortirSiEnSaisie(false);
    if (!FGestion) return;
    FGestion->InitialiserArchivage(true);
    FGestion->VerifierRepertoireArchivage();
    Actualiser();
}

// Resets both groups at once, then checks both folders before a single refresh.
void TFicheCPArchivageEtSauvegarde::BtnDefautClick(QObject*)
{
    TSingletonGestionSaisies::SortirSiEnSaisie(false);
    if (!FGestion) return;
    FGestion->Initialiser(true);
    FGestion->VerifierRepertoireSauvegarde();
    FGestion->VerifierRepertoireArchivage();
    Actualiser();
}

// Needs no refresh: the box already shows its new state and nothing else on the page depends on
// it. The record is read just before, so the other archive settings go back unchanged.
void TFicheCPArchivageEtSauvegarde::CBPhotosClick(QObject*)
{
    if (!FGestion) return;
    TypeParametresArchivage a = FGestion->GetParametresArchivage();
    a.AvecPhoto = CBPhotos->Checked();
    FGestion->ModifierParametresArchivage(a);
}

void TFicheCPArchivageEtSauvegarde::CBLettreEnvoyeeClick(QObject*)
{
    if (!FGestion) return;
    TypeParametresArchivage a = FGestion->GetParametresArchivage();
    a.AvecLettreEnvoyee = CBLettreEnvoyee->Checked();
    FGestion->ModifierParametresArchivage(a);
}

void TFicheCPArchivageEtSauvegarde::CBDocumentsJointsClick(QObject*)
{
    if (!FGestion) return;
    TypeParametresArchivage a = FGestion->GetParametresArchivage();
    a.AvecDocJoint = CBDocumentsJoints->Checked();
    FGestion->ModifierParametresArchivage(a);
}

// Turns backups on or off from the title of their group. The other controls keep their state,
// since Actualiser does not make them depend on this box.
void TFicheCPArchivageEtSauvegarde::CBActiverDesactiverSauvegardeClick(QObject*)
{
    if (!FGestion) return;
    TypeParametresSauvegarde s = FGestion->GetParametresSauvegarde();
    s.SauvegardeActive = CBActiverDesactiverSauvegarde->Checked();
    FGestion->ModifierParametresSauvegarde(s);
}

// The activation flag is in the same record as the folder, the hour and the file choices, so the
// whole record is read and sent back with one field changed.
void TFicheCPArchivageEtSauvegarde::CBActiverDesactiverArchivageClick(QObject*)
{
    if (!FGestion) return;
    TypeParametresArchivage a = FGestion->GetParametresArchivage();
    a.ArchivageActif = CBActiverDesactiverArchivage->Checked();
    FGestion->ModifierParametresArchivage(a);
}

// Makes the two value panels act as entry fields by mouse, Tab or key. Events of other objects,
// and those of a disabled panel, go straight to the base class.
bool TFicheCPArchivageEtSauvegarde::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    auto* valeur = qobject_cast<QWidget*>(AObjet);
    if ((valeur == PanelHoraireArchivage || valeur == PanelNbArchivesConservees) && valeur->isEnabled()) {
        const bool heure = valeur == PanelHoraireArchivage;
        // Acts on the release of the left button and stops the event there, so the panel does not
        // handle the same click again.
        if (AEvenement->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(AEvenement)->button() == Qt::LeftButton) {
            heure ? PanelHoraireArchivageClick(valeur) : PanelNbArchivesConserveesClick(valeur);
            return true;
        }
        if (AEvenement->type() == QEvent::FocusIn) {
            // Only focus gained by Tab or Shift+Tab opens the entry. A click also gives focus, but
            // its release opens the entry already. The event is not stopped, so the base class
            // still sees the focus change.
            const Qt::FocusReason raison = static_cast<QFocusEvent*>(AEvenement)->reason();
            if (raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason)
                heure ? PanelHoraireArchivageEnter(valeur) : PanelNbArchivesConserveesEnter(valeur);
        }
        if (AEvenement->type() == QEvent::KeyPress) {
            const int touche = static_cast<QKeyEvent*>(AEvenement)->key();
            // These keys open the entry of a panel that has the focus without one, for example
            // after Return has validated a number of archives. They are stopped here; other keys
            // pass through.
            if (touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_F2) {
                heure ? PanelHoraireArchivageEnter(valeur) : PanelNbArchivesConserveesEnter(valeur);
                return true;
            }
        }
    }
    return inherited::eventFilter(AObjet, AEvenement);
}
