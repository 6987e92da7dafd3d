/*
 * Searches a folder tree for database and archive files and lists them in a dialog that can open
 * or delete one. The walk is recursive and runs inside the click on the search button; it pumps
 * the event loop itself, so clicks arrive in the middle of it and stop it by raising FStop. Each
 * hit is held twice, as a row in FLignes and as a list item that carries the row's number. Folder
 * history, filter and window bounds live in a settings object loaded when the window is built, and
 * written at the start of a search and on destruction if they changed.
 */
#include "console/dataservers/RechercheFichiers.h"
#include "console/dataservers/CheminsServeur.h"

#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/FichePrincipale.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/File.h"
#include "core/text/Comparaisons.h"
#include "serialisation/xml/XMLUtils.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>

VW_RESOURCESTRING(SRechercherUneBase, "Rechercher une base");
VW_RESOURCESTRING(SRechercher, "Rechercher");
VW_RESOURCESTRING(SNomRecherche, "Nom :");
VW_RESOURCESTRING(SDansRecherche, "Dans :");
VW_RESOURCESTRING(SBtnRechercher, "Rec&hercher");
VW_RESOURCESTRING(SBtnArreter, "Arr&êter");
VW_RESOURCESTRING(SResultats, "Résultats");
VW_RESOURCESTRING(SOuvrirFichierSelectionne, "Ouvrir le fichier sélectionné");
VW_RESOURCESTRING(SAnnulerRecherche, "&Annuler");
VW_RESOURCESTRING(SColonneNom, "Nom");
VW_RESOURCESTRING(SColonneDossier, "Dans le dossier");
VW_RESOURCESTRING(SColonneTaille, "Taille");
VW_RESOURCESTRING(SColonneModifie, "Modifié");
// The status line is put together from these pieces and two counts: "12 fichier(s) trouvé(s) sur
// 340 dossiers parcourus."
VW_RESOURCESTRING(SFichiersTrouvesSur, "fichier(s) trouvé(s) sur");
VW_RESOURCESTRING(SDossiersParcourus, "dossiers parcourus.");
VW_RESOURCESTRING(SDossiersParcourusStoppee, "dossiers parcourus (recherche stoppée...)");
VW_RESOURCESTRING(SAucuneBaseDansArchive, "Ouverture impossible : aucune base trouvée dans cette archive !");
VW_RESOURCESTRING(SSupprimerFichier, "Voulez-vous vraiment supprimer le fichier ?");
// The first %s takes the path, the second the system's error text.
VW_RESOURCESTRING(SSuppressionFichierTrouveImpossible, "Le fichier %s n'a pas pu être supprimé : %s");
VW_RESOURCESTRING(SRechercherDans, "Rechercher dans :");
VW_RESOURCESTRING(SValiderRecherche, "&Valider");

namespace {

constexpr const char* NomNoeudRechercheFichiers = "RechercheFichiers";
// Least time between two passes through the event loop during a walk.
constexpr qint64 IntervalleEvenementsMs = 10;

// Pseudo file systems: walking them reads the kernel, not disks.
bool EstDossierSysteme(const std::string& AChemin)
{
    // The whole path is compared, final slash included, so only these folders at the root match; a
    // "/home/x/proc/" is still walked.
    for (const char* d : {"/proc/", "/sys/", "/dev/", "/run/"})
        if (AChemin == d) return true;
    return false;
}

QString TexteDateTrouve(TDateTime ADate)
{
    // The locale is fixed to French, so the dates do not follow the system's language.
    return QLocale(QLocale::French, QLocale::France).toString(QDateTimeDepuisDateHeure(ADate), QLocale::ShortFormat);
}

// The walk builds paths by plain concatenation and needs the final slash: "/srv" becomes "/srv/",
// while "/" stays as it is.
QString AvecSeparateurFinalRecherche(QString AChemin)
{
    if (!AChemin.endsWith(u'/')) AChemin += u'/';
    return AChemin;
}

// Adapts a comparison of two typed rows to the untyped signature the index expects; the third
// argument is ignored.
template <typename F>
TComparateurContenu_ ComparaisonLigne(F AComparer)
{
    return [AComparer](const void* A, const void* B, int32_t) -> int32_t {
        int32_t r = 0;
        AComparer(*static_cast<const TypeLigne*>(A), *static_cast<const TypeLigne*>(B), r);
        return r;
    };
}

} // namespace

QStringList ExtensionsRechercheBases()
{
    // The double extensions are listed whole because EstExtensionRecherchee treats a name ending
    // in ".arch.zip" or ".sauv.zip" apart from a plain ".zip".
    return {QStringLiteral(".mrl"),  QStringLiteral(".sauvs"),    QStringLiteral(".archs"),
            QStringLiteral(".zips"), QStringLiteral(".arch.zip"), QStringLiteral(".sauv.zip"),
            QStringLiteral(".sauv"), QStringLiteral(".arch"),     QStringLiteral(".bak")};
}

// --- the rows

TXiLigne::TXiLigne()
{
    const auto creer = [this](TComparateurContenu_ AComparaison) {
        return NewObject<TIndexComparaison<TypeLigne>>(this, std::move(AComparaison), QList<TInfoChamp*>(), ModeIndexation(false),
                                                       std::unique_ptr<TObject>(), std::unique_ptr<TComparateurChamps>());
    };
    // The position in FIndex is the list's column number, which ListeRechercheColumnClick passes
    // on unchanged. Moving a column means moving its index too.
    FIndex[0] = creer(ComparaisonLigne([](const TypeLigne& A, const TypeLigne& B, int32_t& R) { ComparerChainesSansCasse(A.Nom, B.Nom, R); }));
    FIndex[1] = creer(
        ComparaisonLigne([](const TypeLigne& A, const TypeLigne& B, int32_t& R) { ComparerChainesSansCasse(A.Dossier, B.Dossier, R); }));
    // Size and date are compared as stored numbers, not as the text shown, so 900 bytes come
    // before 20,000.
    FIndex[2] = creer(ComparaisonLigne([](const TypeLigne& A, const TypeLigne& B, int32_t& R) { ComparerInt64(A.Taille, B.Taille, R); }));
    FIndex[3] = creer(ComparaisonLigne([](const TypeLigne& A, const TypeLigne& B, int32_t& R) { ComparerReels(A.DateModif, B.DateModif, R); }));
}

TIndexComparaison<TypeLigne>* TXiLigne::GetIndex(int32_t AColonne) const
{
    // Any other column gives null, which the caller tests before sorting.
    return AColonne >= 0 && AColonne < 4 ? FIndex[AColonne] : nullptr;
}

// --- the settings

TStockageParametresRechercherBases::TStockageParametresRechercherBases(IPersistanceParametresApplicatif* APersistance)
    : FPersistance(APersistance)
{
    Charger();
}

void TStockageParametresRechercherBases::Charger()
{
    FHistoRepertoires.clear();
    FExtensions.clear();
    FTop = FLeft = FHeight = FWidth = 0;
    TNoeudDOM noeud;
    bool secours = false;
    int32_t version = 0;
    try {
        // With no persistence or no saved element, the empty values set above simply stay.
        if (FPersistance && FPersistance->TryGetNoeud(QLatin1String(NomNoeudRechercheFichiers), noeud, secours, version) && noeud)
            ChargerDepuisNoeud(noeud);
    } catch (const std::exception&) {
        // a damaged element: an empty history and a centred window
        FHistoRepertoires.clear();
        // The load may have filled some fields before it threw, so all of them are cleared again.
        FExtensions.clear();
        FTop = FLeft = FHeight = FWidth = 0;
    }
    // What has just been read is not a change to save, so a window opened and closed unaltered
    // writes nothing for it.
    FModification = false;
}

void TStockageParametresRechercherBases::ChargerDepuisNoeud(const TNoeudDOM& ANoeud)
{
    // ";" alone separates: blanks belong to the names
    QStringList h = TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("HistoRepertoires/text()"), QString()).split(u';', Qt::SkipEmptyParts);
    // Folders that no longer exist are dropped. Going backwards keeps a removal from shifting the
    // entries still to be tested.
    for (qsizetype i = h.size() - 1; i >= 0; --i)
        if (!QFileInfo(h[i]).isDir()) h.removeAt(i);
    // The first occurrence is the one kept, which preserves the order from the most recent folder
    // to the oldest.
    h.removeDuplicates();
    while (h.size() > MaxHistorique) h.removeLast();
    FHistoRepertoires = h;
    FExtensions = TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("extensions/text()"), QString());
    const TNoeudDOM dimensions = ANoeud.SelectNode(QStringLiteral("dimensions"));
    // A missing element or attribute reads as 0, and a zero FTop later means that no position is
    // remembered.
    const auto lire = [&](const char* AAttribut) {
        return dimensions ? TXMLUtils::ValeurAttributInt(dimensions, QLatin1String(AAttribut), 0) : 0;
    };
    FTop = lire("top");
    FLeft = lire("left");
    FHeight = lire("height");
    FWidth = lire("width");
}

void TStockageParametresRechercherBases::Sauver()
{
    // Without persistence the settings live only as long as the window.
    if (!FPersistance) return;
    TNoeudDOM noeud = FPersistance->GetOuCreerNoeud(QLatin1String(NomNoeudRechercheFichiers), 1, true);
    TXMLUtils::AjouterNoeudTexte(noeud, QStringLiteral("HistoRepertoires"), FHistoRepertoires.join(u';'));
    TXMLUtils::AjouterNoeudTexte(noeud, QStringLiteral("extensions"), FExtensions);
    TNoeudDOM dimensions = TXMLUtils::AjouterNoeudFils(noeud, QStringLiteral("dimensions"));
    const std::pair<const char*, int32_t> valeurs[] = {{"top", FTop}, {"left", FLeft}, {"height", FHeight}, {"width", FWidth}};
    // Only positive values are written; an absent attribute is read back as 0.
    for (const auto& [nom, valeur] : valeurs)
        if (valeur > 0) TXMLUtils::AffecterAttribut(dimensions, QLatin1String(nom), QString::number(valeur));
    FPersistance->Enregistrer();
    // Cleared only once the write has gone through: if it throws, the flag stays set and the next
    // SauverSiNecessaire tries again.
    FModification = false;
}

void TStockageParametresRechercherBases::SauverSiNecessaire()
{
    if (FModification) Sauver();
}

// Puts a folder at the head of the history and returns true only if the list changed, which tells
// callers to refill the combo. With A, B, C, adding C gives C, A, B. With ASansSelectionner a
// folder already present stays where it is, but a new one still goes to the head.
bool TStockageParametresRechercherBases::AjouterRepertoire(const QString& ARepertoire, bool ASansSelectionner)
{
    const qsizetype i = FHistoRepertoires.indexOf(ARepertoire);
    if (i == 0) return false;
    if (i > 0) {
        if (ASansSelectionner) return false;
        FHistoRepertoires.removeAt(i);
    }
    FHistoRepertoires.prepend(ARepertoire);
    while (FHistoRepertoires.size() > MaxHistorique) FHistoRepertoires.removeLast();
    FModification = true;
    return true;
}

void TStockageParametresRechercherBases::SetExtensions(const QString& AExtensions)
{
    // Choosing the same filter again does not mark the settings as modified.
    if (AExtensions == FExtensions) return;
    FExtensions = AExtensions;
    FModification = true;
}

// Moves the window into the zone first and shrinks it only if it still does not fit. In a zone
// 1920 wide starting at 0, a window at 1800 and 720 wide moves to min(1800, 1200) = 1200 and keeps
// its width; one 2500 wide goes to 0 and is cut to 1920. Height works the same way.
QRect TStockageParametresRechercherBases::BornesDansZone(const QRect& M, const QRect& Z)
{
    // The edge is computed as left plus width because QRect's right() is one pixel less.
    const int32_t left = std::max(Z.left(), std::min(M.left(), Z.left() + Z.width() - M.width()));
    const int32_t top = std::max(Z.top(), std::min(M.top(), Z.top() + Z.height() - M.height()));
    const int32_t width = std::min(M.width(), Z.left() + Z.width() - left);
    const int32_t height = std::min(M.height(), Z.top() + Z.height() - top);
    return {left, top, width, height};
}

void TStockageParametresRechercherBases::InitialiserDimensions(QWidget* AFenetre)
{
    QWidget* principale = FichePrincipale();
    // The main window serves as reference only if it is visible and is not the very window being
    // placed.
    if (principale == AFenetre || (principale && !principale->isVisible())) principale = nullptr;
    QScreen* ecran = principale && principale->screen() ? principale->screen() : QGuiApplication::primaryScreen();
    // The fixed rectangle only serves when there is no screen at all.
    const QRect zone = ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
    // A zero top stands for no remembered bounds: the window then keeps its size and is centred on
    // the main window, or on the screen without one.
    if (FTop != 0) {
        AFenetre->setGeometry(BornesDansZone(QRect(FLeft, FTop, FWidth, FHeight), zone));
    } else {
        const QRect centre = principale ? principale->frameGeometry() : zone;
        QRect g = AFenetre->geometry();
        g.moveCenter(centre.center());
        AFenetre->setGeometry(BornesDansZone(g, zone));
    }
}

void TStockageParametresRechercherBases::MemoriserDimensions(QWidget* AFenetre)
{
    // geometry() leaves out the window frame, as does the setGeometry that restores these values;
    // frameGeometry() here would make the window drift at each opening.
    const QRect g = AFenetre->geometry();
    // Called on each move and resize and once more on destruction, so unchanged bounds must not
    // mark the settings as modified.
    if (g.top() == FTop && g.left() == FLeft && g.height() == FHeight && g.width() == FWidth) return;
    FTop = g.top();
    FLeft = g.left();
    FHeight = g.height();
    FWidth = g.width();
    FModification = true;
}

// --- the window

TRechercheFichiers::TRechercheFichiers(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetBorderWidth(1);
    SetResizeable(true);
    SetPosition(TPosition::poMainFormCenter);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(8, 8, 8, 8);
    colonne->setSpacing(6);
    auto* haut = new QHBoxLayout;
    FGBFichierExtension = new TVWGroupBox(Contenu());
    auto* grille = new QGridLayout(FGBFichierExtension);
    FLabelNom = new TVWLabel(FGBFichierExtension);
    FComboRech = new TVWComboBox(FGBFichierExtension);
    FComboRech->setObjectName(QStringLiteral("ComboRech"));
    FComboRech->setEditable(true);
    FLabelDans = new TVWLabel(FGBFichierExtension);
    FComboPath = new TVWComboBox(FGBFichierExtension);
    FComboPath->setObjectName(QStringLiteral("ComboPath"));
    FComboPath->setEditable(true);
    FBtnModifier = new TVWButton(FGBFichierExtension);
    FBtnModifier->setObjectName(QStringLiteral("BtnModifier"));
    FBtnModifier->SetCaption(QStringLiteral("..."));
    FBtnModifier->setFixedSize(24, 22);
    // Keeps Enter in one of the fields from opening the folder chooser.
    FBtnModifier->setAutoDefault(false);
    grille->addWidget(FLabelNom, 0, 0);
    grille->addWidget(FComboRech, 0, 1, 1, 2);
    grille->addWidget(FLabelDans, 1, 0);
    grille->addWidget(FComboPath, 1, 1);
    grille->addWidget(FBtnModifier, 1, 2);
    grille->setColumnStretch(1, 1);
    haut->addWidget(FGBFichierExtension, 1);
    auto* panel2 = new QVBoxLayout;
    FBtnRechercher = new TVWButton(Contenu());
    FBtnRechercher->setObjectName(QStringLiteral("BtnRechercher"));
    FBtnArreter = new TVWButton(Contenu());
    FBtnArreter->setObjectName(QStringLiteral("BtnArreter"));
    for (TVWButton* b : {FBtnRechercher, FBtnArreter}) b->setFixedSize(95, 24);
    panel2->addWidget(FBtnRechercher);
    panel2->addWidget(FBtnArreter);
    panel2->addStretch(1);
    haut->addLayout(panel2);
    colonne->addLayout(haut);
    auto* resultat = new QHBoxLayout;
    FLabelResultat = new TVWLabel(Contenu());
    FPanelTrouve = new TVWPanelEdit(Contenu());
    FPanelTrouve->setObjectName(QStringLiteral("PanelTrouve"));
    FPanelTrouve->setMinimumHeight(20);
    resultat->addWidget(FLabelResultat);
    resultat->addWidget(FPanelTrouve, 1);
    colonne->addLayout(resultat);
    FListeRecherche = new TVWListView(Contenu());
    FListeRecherche->setObjectName(QStringLiteral("ListeRecherche"));
    FListeRecherche->setColumnCount(4);
    FListeRecherche->setRootIsDecorated(false);
    // Qt would sort by the displayed text. The order comes instead from the insertion point in
    // AjouterUnFichierALaListe and from the indexes of TXiLigne.
    FListeRecherche->setSortingEnabled(false);
    FListeRecherche->setUniformRowHeights(true);
    // Set explicitly because sorting is off and the header clicks are still needed for
    // ListeRechercheColumnClick.
    FListeRecherche->header()->setSectionsClickable(true);
    // Lets eventFilter see the Delete key before the list does.
    FListeRecherche->installEventFilter(this);
    colonne->addWidget(FListeRecherche, 1);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    FBtnOuvrirFichier = new TVWButton(Contenu());
    FBtnOuvrirFichier->setObjectName(QStringLiteral("BtnOuvrirFichier"));
    FBtnOuvrirFichier->setFixedSize(190, 24);
    FBtnOuvrirFichier->setEnabled(false);
    FBtnAnnuler = new TVWButton(Contenu());
    FBtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    FBtnAnnuler->setFixedSize(95, 24);
    // This button gets no click handler; its modal result is what closes the dialog.
    FBtnAnnuler->ModalResult = mrCancel;
    bas->addWidget(FBtnOuvrirFichier);
    bas->addWidget(FBtnAnnuler);
    colonne->addLayout(bas);
    resize(720, 480);

    FBtnRechercher->OnClick = TNotifyEvent::De<&TRechercheFichiers::BtnRechercherClick>(this);
    FBtnArreter->OnClick = TNotifyEvent::De<&TRechercheFichiers::BtnArreterClick>(this);
    FBtnModifier->OnClick = TNotifyEvent::De<&TRechercheFichiers::BtnModifierClick>(this);
    FBtnOuvrirFichier->OnClick = TNotifyEvent::De<&TRechercheFichiers::BtnOuvrirFichierClick>(this);
    // Both signals are needed: a selection made with the keyboard gives no click, and a click on
    // the row already selected gives no selection change.
    QObject::connect(FListeRecherche, &QTreeWidget::itemClicked, this, [this] { ListeRechercheClick(); });
    QObject::connect(FListeRecherche, &QTreeWidget::itemSelectionChanged, this, [this] { ListeRechercheClick(); });
    // Goes through the button's handler, so a double click opens nothing while the button is
    // disabled.
    QObject::connect(FListeRecherche, &QTreeWidget::itemDoubleClicked, this, [this] { BtnOuvrirFichierClick(nullptr); });
    QObject::connect(FListeRecherche->header(), &QHeaderView::sectionClicked, this,
                     [this](int ACol) { ListeRechercheColumnClick(ACol); });
    QObject::connect(FComboRech, &QComboBox::currentTextChanged, this, [this] { ComboRechChange(); });
    QObject::connect(FComboPath, &QComboBox::activated, this, [this] { ComboPathChange(); });
    // Fires on Enter and on loss of focus, so the same folder can come twice; the second time it
    // already heads the history and nothing is added.
    QObject::connect(FComboPath->lineEdit(), &QLineEdit::editingFinished, this, [this] { ComboPathChange(); });
    // While a path is being typed only the button follows the text; the history waits for the edit
    // to end.
    QObject::connect(FComboPath, &QComboBox::currentTextChanged, this, [this] { ActualiserBoutonRechercher(); });
    // Comes last because it fills the widgets created above and creates FParametres, which the
    // connected handlers use.
    FormCreate();
}

TRechercheFichiers::~TRechercheFichiers()
{
    // FormDestroy
    if (FParametres) {
        // The bounds at closing are taken before the save, so that they are part of it.
        FParametres->MemoriserDimensions(this);
        try {
            FParametres->SauverSiNecessaire();
        } catch (const std::exception&) {
            // a window that closes does not fail over its settings
        }
    }
}

void TRechercheFichiers::FormCreate()
{
    IPersistanceParametresApplicatif* persistance = nullptr;
    RefPtr<IListePersistanceParametresApplicatif> liste;
    RefPtr<IPersistanceParametresApplicatif> fichier;
    // If no list of persistences is registered, the pointer stays null and the settings are
    // neither loaded nor saved.
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(liste) && liste) {
        fichier = liste->GetPersistance(TypeNiveauDossierSpecial::NDS_Application);
        persistance = fichier.Get();
    }
    FParametres = std::make_unique<TStockageParametresRechercherBases>(persistance);
    setWindowTitle(LoadResString(SRechercherUneBase));
    // this machine has one root: the first folder of the current one
    const QString courant = QDir::currentPath();
    // "/srv/data" gives "/". A path without a slash gives an empty string, which the next line
    // replaces by "/".
    const QString racine = courant.left(courant.indexOf(u'/') + 1);
    // Added without selecting: if the root is already further down the history, the last folder
    // used keeps the first place.
    FParametres->AjouterRepertoire(racine.isEmpty() ? QStringLiteral("/") : racine, true);
    ListerHistorique();
    // ListerHistorique blocks the combo's signals, so the start folder has to be read here by
    // hand.
    FRacine = FComboPath->currentText().trimmed();
    FGBFichierExtension->setTitle(u' ' + LoadResString(SRechercher) + u' ');
    FLabelNom->SetCaption(LoadResString(SNomRecherche));
    FLabelDans->SetCaption(LoadResString(SDansRecherche));
    FBtnRechercher->SetCaption(LoadResString(SBtnRechercher));
    FBtnArreter->SetCaption(LoadResString(SBtnArreter));
    FLabelResultat->SetCaption(LoadResString(SResultats));
    FBtnOuvrirFichier->SetCaption(LoadResString(SOuvrirFichierSelectionne));
    FBtnAnnuler->SetCaption(LoadResString(SAnnulerRecherche));
    FListeRecherche->setHeaderLabels({LoadResString(SColonneNom), LoadResString(SColonneDossier), LoadResString(SColonneTaille),
                                      LoadResString(SColonneModifie)});
    FIcones = std::make_unique<QFileIconProvider>();
    FBtnArreter->setEnabled(false);
    ActualiserBoutonRechercher();
}

void TRechercheFichiers::ListerHistorique()
{
    // Refilling would otherwise emit text changes as if the user had typed. In return, each caller
    // has to refresh the search button itself.
    const QSignalBlocker bloque(FComboPath);
    FComboPath->clear();
    FComboPath->addItems(FParametres->FHistoRepertoires);
    if (FComboPath->count() > 0) FComboPath->setCurrentIndex(0);
}

int32_t TRechercheFichiers::RechercherFichiers(const QStringList& AExtensions, IActionFichierTrouve* AAction,
                                               IVerrouillageAdministrationAuthentification* AVerrouillage,
                                               IGUIChoixRepertoire* AChoixRepertoire, const QString& ATitre)
{
    std::unique_ptr<TRechercheFichiers> fiche(CreerFiche<TRechercheFichiers>(nullptr));
    // the console does not lock itself while a long walk runs
    if (AVerrouillage) AVerrouillage->ActiverControleActivite(false);
    int32_t r = mrCancel;
    try {
        // Must follow the creation of the window, since it compares the list with the filter
        // loaded in FParametres.
        fiche->SetListeExtensions(AExtensions);
        fiche->SetAction(AAction);
        fiche->SetChoixRepertoire(AChoixRepertoire);
        if (!ATitre.isEmpty()) fiche->setWindowTitle(ATitre);
        r = fiche->exec();
    } catch (...) {
        // Activity control is switched back on here too, or an exception would leave it off for
        // the rest of the session.
        if (AVerrouillage) AVerrouillage->ActiverControleActivite(true);
        throw;
    }
    if (AVerrouillage) AVerrouillage->ActiverControleActivite(true);
    return r;
}

void TRechercheFichiers::SetListeExtensions(const QStringList& AExtensions)
{
    // Without this, filling the list would go through ComboRechChange and replace the saved filter
    // before it is compared.
    const QSignalBlocker bloque(FComboRech);
    FComboRech->clear();
    QString combine;
    for (const QString& e : AExtensions) {
        FComboRech->addItem(u'*' + e);
        const QString derniere = e.mid(e.lastIndexOf(u'.'));
        // Builds the pattern that covers the whole list. An extension is skipped if its last
        // suffix is already there by itself: after ".zip", ".arch.zip" adds nothing. The added ";"
        // keeps "*.zips" from passing for "*.zip".
        if (!(combine + u';').contains(u'*' + derniere + u';', Qt::CaseInsensitive)) combine += QStringLiteral(";*") + e;
        if (FParametres->FExtensions == u'*' + e) FComboRech->setCurrentIndex(FComboRech->count() - 1);
    }
    // With several extensions, a last entry searches them all: ".sauv" and ".arch" give
    // ";*.sauv;*.arch", and the leading ";" is then removed.
    if (AExtensions.size() > 1) {
        combine.remove(0, 1);
        FComboRech->addItem(combine);
        if (combine == FParametres->FExtensions) FComboRech->setCurrentIndex(FComboRech->count() - 1);
    }
    // Falls back to the first extension when nothing is selected or when the edited text is not
    // that of the selected entry.
    if (FComboRech->count() > 0 && (FComboRech->currentIndex() < 0 || FComboRech->currentText() != FComboRech->itemText(FComboRech->currentIndex())))
        FComboRech->setCurrentIndex(0);
    if (FComboRech->count() > 0 && FParametres->FExtensions.isEmpty()) FComboRech->setCurrentIndex(0);
    ActualiserBoutonRechercher();
}

// Looks for the file's extension as a literal pattern in the filter text, ignoring case. No other
// wildcard is interpreted, so "*.*" does not mean every file.
bool TRechercheFichiers::EstExtensionRecherchee(const QString& ANomFichier) const
{
    // The added ";" ends the last pattern like the others, so "x.sauv" is not found by "*.sauvs":
    // "*.sauv;" does not occur in "*.sauvs;".
    const QString texte = FComboRech->currentText() + u';';
    const QString nom = ANomFichier;
    const qsizetype point = nom.lastIndexOf(u'.');
    if (point < 0) return false;
    const QString extension = nom.mid(point);
    // For "x.arch.zip" the last suffix is just ".zip", so the double extension is tried first.
    // With the filter "*.arch.zip" that file is accepted, and a plain "x.zip" is refused by the
    // last test.
    if (extension.compare(QLatin1String(".zip"), Qt::CaseInsensitive) == 0) {
        if (nom.endsWith(QLatin1String(".arch.zip"), Qt::CaseInsensitive) && texte.contains(QLatin1String("*.arch.zip;"), Qt::CaseInsensitive))
            return true;
        if (nom.endsWith(QLatin1String(".sauv.zip"), Qt::CaseInsensitive) && texte.contains(QLatin1String("*.sauv.zip;"), Qt::CaseInsensitive))
            return true;
    }
    return texte.contains(u'*' + extension + u';', Qt::CaseInsensitive);
}

void TRechercheFichiers::BtnRechercherClick(QObject*)
{
    SetStatut(QString());
    // The filter is read again for each file found, so it is locked, along with the folder, until
    // LancerRecherche enables the fields again.
    FComboRech->setEnabled(false);
    FComboPath->setEnabled(false);
    FBtnModifier->setEnabled(false);
    FBtnArreter->setEnabled(true);
    // The walk handles events while it runs; Cancel stays disabled so that it cannot close the
    // window underneath it.
    FBtnAnnuler->setEnabled(false);
    FBtnOuvrirFichier->setEnabled(false);
    LancerRecherche(AvecSeparateurFinalRecherche(FRacine));
}

void TRechercheFichiers::LancerRecherche(const QString& ARepertoire)
{
    // Rows and items are emptied together, as each item refers to a row by its number.
    FLignes.reset(NewObject<TXiLigne>());
    FListeRecherche->clear();
    FNbFichiers = 0;
    FNbRepertoires = 0;
    // Events are handled during the walk, so a second click could otherwise start a search inside
    // this one.
    FBtnRechercher->setEnabled(false);
    try {
        FParametres->SauverSiNecessaire();
    } catch (const std::exception&) {
        // the search does not depend on the settings being written
    }
    FStop = false;
    // Set after the list was cleared: from here on a click or a selection change in the list stops
    // the search.
    FEnRecherche = true;
    QElapsedTimer horloge;
    horloge.start();
    FDerniersEvenements = 0;
    // The walk works on the file system's own bytes and decodes names only for display and
    // matching.
    ParcourirRepertoire(QFile::encodeName(ARepertoire).toStdString());
    // Must come before ActualiserBoutonRechercher below, which does nothing while this flag is
    // set.
    FEnRecherche = false;
    FBtnAnnuler->setEnabled(true);
    FBtnRechercher->setEnabled(true);
    FComboRech->setEnabled(true);
    FComboPath->setEnabled(true);
    FBtnModifier->setEnabled(true);
    FBtnArreter->setEnabled(false);
    // Replaces the text the walk left behind. After a complete search, that text is already the
    // final one.
    if (FStop)
        SetStatut(QStringLiteral("%1 %2 %3 %4")
                      .arg(FNbFichiers)
                      .arg(LoadResString(SFichiersTrouvesSur))
                      .arg(FNbRepertoires)
                      .arg(LoadResString(SDossiersParcourusStoppee)));
    // Has the last word on the search button: it is disabled again if the folder has disappeared
    // meanwhile.
    ActualiserBoutonRechercher();
}

// Walks depth first, calling itself for each subfolder. ADossier has to end with a slash, because
// names are appended to it directly.
void TRechercheFichiers::ParcourirRepertoire(const std::string& ADossier)
{
    namespace fs = std::filesystem;
    ++FNbRepertoires;
    if (SurDossierParcouru) SurDossierParcouru(QFile::decodeName(QByteArray::fromStdString(ADossier)));
    // Static so that the levels of the recursion share one clock; FDerniersEvenements is a time on
    // that clock. A clock per call would start again in each folder, and small folders would not
    // reach the interval.
    static QElapsedTimer horloge;
    if (!horloge.isValid()) horloge.start();
    std::error_code ec;
    // This overload reports through ec instead of throwing: a folder that cannot be opened is
    // counted, and the loop is skipped.
    fs::directory_iterator it(ADossier, fs::directory_options::skip_permission_denied, ec);
    const fs::directory_iterator fin;
    while (!ec && it != fin && !FStop) {
        const fs::directory_entry& entree = *it;
        // the link itself, never what it points to
        const fs::file_status statut = entree.symlink_status(ec);
        if (!ec) {
            const std::string nom = entree.path().filename().string();
            if (statut.type() == fs::file_type::directory) {
                const std::string sous = ADossier + nom + '/';
                // Hidden folders, recycle bins and pseudo file systems are not entered. The test
                // applies to subfolders only, so such a folder can still be searched if it is
                // chosen as the start; hidden files are examined like the others.
                if (!nom.starts_with('.') && !QString::fromStdString(nom).startsWith(QLatin1String("$Recycle"), Qt::CaseInsensitive) &&
                    !EstDossierSysteme(sous))
                    ParcourirRepertoire(sous);
            } else if (statut.type() == fs::file_type::regular) {
                const QString nomQ = QFile::decodeName(QByteArray::fromStdString(nom));
                if (EstExtensionRecherchee(nomQ)) {
                    const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(ADossier + nom)));
                    AjouterUnFichierALaListe(QFile::decodeName(QByteArray::fromStdString(ADossier)), nomQ, info.size(),
                                             DateHeureDepuisQDateTime(info.lastModified()));
                }
            }
        }
        // An entry whose type could not be read is passed over; left set, the error would end the
        // whole folder.
        ec.clear();
        // the window answers without paying for the event loop at each entry
        if (horloge.elapsed() - FDerniersEvenements >= IntervalleEvenementsMs) {
            // Handlers run here, inside the walk, and may raise FStop; it is tested again just
            // below, before the next entry is read.
            QCoreApplication::processEvents();
            FDerniersEvenements = horloge.elapsed();
        }
        if (FStop) break;
        // A failure here ends this folder only, through the loop's test on ec; the parent goes on
        // with its next entry.
        it.increment(ec);
    }
    // Written as each folder is left, so the last text comes from the start folder and holds the
    // totals.
    SetStatut(QStringLiteral("%1 %2 %3 %4")
                  .arg(FNbFichiers)
                  .arg(LoadResString(SFichiersTrouvesSur))
                  .arg(FNbRepertoires)
                  .arg(LoadResString(SDossiersParcourus)));
}

// Returns an item without a parent; the caller must insert it in the list, which then owns it.
QTreeWidgetItem* TRechercheFichiers::CreerItem(const TypeLigne& ALigne, uint32_t ANumero)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, ALigne.Nom);
    item->setText(1, ALigne.Dossier);
    // A negative size is brought to 0 first, as the unsigned conversion would turn it into a huge
    // number.
    item->setText(2, TFile::TailleEnChaine(uint64_t(std::max<int64_t>(0, ALigne.Taille))));
    item->setText(3, TexteDateTrouve(ALigne.DateModif));
    // The link from the item back to its row, which SupprimerSelection relies on.
    item->setData(0, Qt::UserRole, ANumero);
    // one icon per kind of file, not per file
    const QString suffixe = QFileInfo(ALigne.Nom).suffix().toLower();
    // "a.MRL" and "b.mrl" share the key "mrl"; the first file met supplies the icon for the
    // others.
    auto i = FIconesParExtension.find(suffixe);
    if (i == FIconesParExtension.end()) i = FIconesParExtension.insert(suffixe, FIcones->icon(QFileInfo(ALigne.Dossier + ALigne.Nom)));
    item->setIcon(0, *i);
    return item;
}

void TRechercheFichiers::AjouterUnFichierALaListe(const QString& ADossier, const QString& ANom, int64_t ATaille, TDateTime ADate)
{
    // Allows a call without a search having created the store.
    if (!FLignes) FLignes.reset(NewObject<TXiLigne>());
    const TypeLigne ligne{ANom, ADossier, ATaille, ADate};
    const uint32_t numero = FLignes->Creer(ligne);
    QTreeWidgetItem* item = CreerItem(ligne, numero);
    // kept sorted by the name's text while it grows
    int32_t bas = 0, haut = FListeRecherche->topLevelItemCount();
    // Binary search for the first name greater than ANom, in a list that must be in name order.
    // With a, c, c, e and a new "C": m = 2 holds "c", so bas becomes 3; m = 3 holds "e", so haut
    // becomes 3, and the item goes to 3, after its equals.
    while (bas < haut) {
        const int32_t m = (bas + haut) / 2;
        if (FListeRecherche->topLevelItem(m)->text(0).compare(ANom, Qt::CaseInsensitive) <= 0) bas = m + 1;
        else haut = m;
    }
    FListeRecherche->insertTopLevelItem(bas, item);
    ++FNbFichiers;
    SetStatut(QStringLiteral("%1 %2 %3 %4")
                  .arg(FNbFichiers)
                  .arg(LoadResString(SFichiersTrouvesSur))
                  .arg(FNbRepertoires)
                  .arg(LoadResString(SDossiersParcourus)));
}

void TRechercheFichiers::SetStatut(const QString& ATexte)
{
    FPanelTrouve->SetCaption(ATexte);
}

QString TRechercheFichiers::Statut() const
{
    return FPanelTrouve->Caption();
}

void TRechercheFichiers::BtnArreterClick(QObject*)
{
    FBtnOuvrirFichier->setEnabled(false);
    // Only a request: the walk sees it at its next test, each level of the recursion returns, and
    // LancerRecherche puts the buttons back.
    FStop = true;
}

void TRechercheFichiers::ListeRechercheClick()
{
    // Taking a row during a search ends it, so the list stops moving under the user's choice.
    if (FEnRecherche) FStop = true;
    QTreeWidgetItem* item = FListeRecherche->currentItem();
    // The filter may have changed since the search, so a listed file can be opened only if the
    // current one still accepts it.
    FBtnOuvrirFichier->setEnabled(item && item->isSelected() && EstExtensionRecherchee(item->text(0)));
}

void TRechercheFichiers::ListeRechercheColumnClick(int32_t AColonne)
{
    // Rebuilding the list loses the selection, so there is nothing left to open.
    FBtnOuvrirFichier->setEnabled(false);
    if (!FLignes || !FLignes->GetIndex(AColonne)) return;
    // Keeps the clearing from calling ListeRechercheClick through a selection change.
    const QSignalBlocker bloque(FListeRecherche);
    FListeRecherche->clear();
    QList<QTreeWidgetItem*> items;
    // The index gives the row numbers in the column's order, and the items are made anew from the
    // rows. A second click on the same column gives the same order, not the reverse.
    for (const uint32_t n : FLignes->GetIndex(AColonne)->TousLesNumeros()) {
        TypeLigne l;
        if (FLignes->TryGetArticle(n, l)) items << CreerItem(l, n);
    }
    FListeRecherche->addTopLevelItems(items);
}

void TRechercheFichiers::BtnOuvrirFichierClick(QObject*)
{
    // Double clicks arrive here too, so the button's state is what decides for both.
    if (!FBtnOuvrirFichier->isEnabled() || !FAction) return;
    QTreeWidgetItem* item = FListeRecherche->currentItem();
    if (!item) return;
    // The folder column ends with a slash, so the two texts joined make the full path. On failure
    // the dialog stays open and another file can be tried.
    if (FAction->OuvrirFichierTrouve(item->text(1) + item->text(0))) done(mrOk);
    else MessageInformationSansTitre(LoadResString(SAucuneBaseDansArchive));
}

void TRechercheFichiers::SupprimerSelection()
{
    QTreeWidgetItem* item = FListeRecherche->currentItem();
    if (!item || !item->isSelected()) return;
    const QString chemin = item->text(1) + item->text(0);
    // Any answer other than yes keeps the file.
    if (MessageConfirmation(LoadResString(SSupprimerFichier) + u'\n' + chemin, QString()) != mrYes) return;
    QFile fichier(chemin);
    if (!fichier.remove()) {
        // the row stays: the file is still there
        MessageInformationSansTitre(Format(LoadResString(SSuppressionFichierTrouveImpossible), {chemin, fichier.errorString()}));
        return;
    }
    // Read before the item is deleted; afterwards the number would be lost and the row would stay
    // in FLignes and come back at the next sort.
    const uint32_t numero = item->data(0, Qt::UserRole).toUInt();
    // Deleting a QTreeWidgetItem also takes it out of its list.
    delete item;
    if (FLignes) FLignes->SupprimerArticle(numero);
}

bool TRechercheFichiers::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // ListeRechercheKeyDown
    if (AObjet == FListeRecherche && AEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        SupprimerSelection();
        // The key is consumed here and does not reach the list.
        return true;
    }
    return inherited::eventFilter(AObjet, AEvent);
}

void TRechercheFichiers::BtnModifierClick(QObject*)
{
    if (!FChoixRepertoire) return;
    // Goes in as the current folder and comes back as the chosen one.
    QString chemin = FRacine;
    if (!FChoixRepertoire->ChoisirRepertoire(chemin, false, LoadResString(SRechercherDans), LoadResString(SValiderRecherche))) return;
    if (FParametres->AjouterRepertoire(chemin, false)) ListerHistorique();
    // The chosen folder now heads the history, so the first entry is the one to show.
    FComboPath->setCurrentIndex(0);
    FRacine = FComboPath->currentText().trimmed();
    ActualiserBoutonRechercher();
}

void TRechercheFichiers::ComboPathChange()
{
    FRacine = FComboPath->currentText().trimmed();
    // An emptied field is neither put in the history nor replaced by the last folder.
    if (FRacine.isEmpty()) return;
    // Existence is not tested here: a wrong path enters the history, leaves the search button
    // disabled and is dropped at the next load.
    if (FParametres->AjouterRepertoire(FRacine, false)) ListerHistorique();
    FComboPath->setCurrentIndex(0);
    ActualiserBoutonRechercher();
}

void TRechercheFichiers::ComboRechChange()
{
    // Noted at each change of the text, but written only at the next search or when the window
    // goes.
    FParametres->SetExtensions(FComboRech->currentText());
    FBtnOuvrirFichier->setEnabled(false);
    ActualiserBoutonRechercher();
}

void TRechercheFichiers::ActualiserBoutonRechercher()
{
    // During a walk the button must stay disabled, whatever events come in.
    if (FEnRecherche) return;
    FBtnRechercher->setEnabled(!FComboRech->currentText().trimmed().isEmpty() && QFileInfo(FComboPath->currentText()).isDir());
}

void TRechercheFichiers::AjusterColonnes()
{
    const int32_t largeur = FListeRecherche->viewport()->width();
    FListeRecherche->setColumnWidth(3, 115);
    FListeRecherche->setColumnWidth(2, 70);
    // Size and date take 70 + 115 = 185 pixels and the first two columns share the rest. In a view
    // 705 wide that leaves 520, so two columns of equal width get 260 each.
    const int32_t reste = std::max(100, largeur - 185);
    const int32_t c0 = FListeRecherche->columnWidth(0), c1 = FListeRecherche->columnWidth(1);
    // The present ratio is kept, in thousandths, so a width set by the user survives a resize; 400
    // applies when both columns are at zero.
    const int32_t milliemes = c0 + c1 > 0 ? c0 * 1000 / (c0 + c1) : 400;
    FListeRecherche->setColumnWidth(0, reste * std::clamp(milliemes, 100, 900) / 1000);
    // Takes what the first column really left, so rounding loses no pixel.
    FListeRecherche->setColumnWidth(1, reste - FListeRecherche->columnWidth(0));
}

void TRechercheFichiers::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    // The list's final width is known only once the window is shown.
    AjusterColonnes();
}

void TRechercheFichiers::setVisible(bool AVisible)
{
    inherited::setVisible(AVisible);
    // after the form's own placement (centred on the main window), so that remembered bounds win
    if (AVisible && !FPlace) {
        // Done at the first showing only; hiding and showing the window again leaves it where the
        // user put it.
        FPlace = true;
        if (FParametres->FTop != 0) FParametres->InitialiserDimensions(this);
    }
}

void TRechercheFichiers::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    AjusterColonnes();
    // FParametres does not exist before FormCreate, and sizes given to a window not yet visible
    // are not the user's choice.
    if (FParametres && isVisible()) FParametres->MemoriserDimensions(this);
}

void TRechercheFichiers::moveEvent(QMoveEvent* AEvent)
{
    inherited::moveEvent(AEvent);
    if (FParametres && isVisible()) FParametres->MemoriserDimensions(this);
}
