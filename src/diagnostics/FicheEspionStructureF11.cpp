/*
 * Inspects a running window from the inside: starting from the control under the cursor, it shows
 * the whole widget tree in a modal window and lets selected controls be changed live. The
 * instantiator captures the controls, then creates the window and its overlay. A queued refresh
 * builds the tree, whose nodes point to references held in FRefs. Selecting a node fills the
 * property boxes, the information table and the debug sections, and moves the overlay. Edits go
 * the other way: handlers write to the widgets, then RefreshInfos reads them back with signals
 * blocked. Display choices are kept in the instantiator's Params.
 */
#include "diagnostics/FicheEspionStructureF11.h"

#include "diagnostics/RessourcesProcessus.h"
#include "diagnostics/WCtrlFrameRect.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/dialogues/VWColorDialog.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/libelles/VWSplitter.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"
#include "CommunProduits/Affichage/listsupport/SkinListeBoutonImage.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/Format.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// What the spy shows after each build of its tree: "console.espion.info=true" in QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(LogEspion, "console.espion", QtWarningMsg)

const char* const NomsAlign[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};

// Takes a QObject and not a widget because a control's owner, shown in the Owner box, need not be
// one. The pointer must not be null.
QString NomOuPasDeNom(const QObject* AObjet)
{
    return AObjet->objectName().isEmpty() ? QStringLiteral("[PAS DE NOM]") : AObjet->objectName();
}

// Alpha is dropped, so two colours that differ only in transparency become equal here, including
// in the font-against-background check of RefreshInfos.
TColor VersTColor(const QColor& ACouleur)
{
    return RGB(uint8_t(ACouleur.red()), uint8_t(ACouleur.green()), uint8_t(ACouleur.blue()));
}

QColor VersQColor(TColor ACouleur)
{
    // A TColor can be a symbolic system colour; ColorToRGB turns it into real components before
    // they are read one by one.
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The control and the others it is docked with by a title panel.
bool DockeParPanelTitre(const TVWCustomPanelTitre* APanel, const QWidget* AControle)
{
    // An entry may be empty, hence the test on ref before its FCtrl is compared.
    for (const TListeCtrlRef* liste : {&APanel->ListeGauche(), &APanel->ListeDroite(), &APanel->ListeCentre()})
        for (const auto& ref : *liste)
            if (ref && ref->FCtrl == AControle) return true;
    return false;
}

// Looks at the direct parent only: a control nested deeper in a title panel, or one whose parent
// is no title panel, gives false.
bool SurPanelTitreSansDocker(const QWidget* AControle)
{
    const auto* panel = dynamic_cast<const TVWCustomPanelTitre*>(ParentControle(AControle));
    return panel && !DockeParPanelTitre(panel, AControle);
}

bool EstFicheOuCadre(const QWidget* AControle)
{
    return AControle->isWindow() || dynamic_cast<const TVWCustomFrame*>(AControle) != nullptr;
}

// The text a control shows, as the spy can change it: its caption for a button or a label,
// the window title for a window.
QString CaptionDe(const QWidget* AControle)
{
    // The window test comes first, so a label or button shown as a window of its own is known by
    // its title and not by its text property.
    if (AControle->isWindow()) return AControle->windowTitle();
    // A class without a text property gives an invalid variant and so an empty caption, the same
    // answer as a blank one.
    const QVariant texte = AControle->property("text");
    return texte.isValid() ? texte.toString() : QString();
}

void SetCaption(QWidget* AControle, const QString& ATexte)
{
    // The branches mirror CaptionDe. The isValid test matters: setProperty on a class without a
    // text property would create a dynamic one, which CaptionDe would then report as the caption.
    if (AControle->isWindow()) AControle->setWindowTitle(ATexte);
    else if (AControle->property("text").isValid()) AControle->setProperty("text", ATexte);
}

// Qt's maximum size means no constraint.
int32_t Contrainte(int32_t AValeur)
{
    // A maximum of 500 stays 500, while QWIDGETSIZE_MAX becomes 0, so that an unconstrained
    // control adds nothing to the sum tested in RefreshInfos.
    return AValeur >= QWIDGETSIZE_MAX ? 0 : AValeur;
}

// Used to show a control's state in the spy's boxes. With signals on, setting a value would run
// the handler that writes to the selected controls and calls RefreshInfos again. The signals come
// back when the blocker goes out of scope.
template <typename W, typename V>
void SetValeurSansEvenement(W* AControle, const V& AValeur)
{
    const QSignalBlocker bloque(AControle);
    // Only the branch that fits W is compiled, so W needs no more than its own setter; a QLineEdit
    // takes the last one.
    if constexpr (std::is_same_v<W, QCheckBox>) AControle->setChecked(AValeur);
    else if constexpr (std::is_same_v<W, QComboBox>) AControle->setCurrentIndex(AValeur);
    else if constexpr (std::is_same_v<W, QSpinBox>) AControle->setValue(AValeur);
    else AControle->setText(AValeur);
}

void PeindreCase(QFrame* ACase, TColor ACouleur)
{
    // QColor::name gives the #rrggbb form a style sheet accepts: pure red becomes
    // background-color: #ff0000.
    ACase->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(VersQColor(ACouleur).name()));
}

} // namespace

// ---- The instantiator ---------------------------------------------------------------------------

TInstanciateurEspionStructureF11::TInstanciateurEspionStructureF11(const TypeParametresF11& AParams,
                                                                   std::optional<QPoint> APoint)
    : TInstanciateurF11(AParams)
{
    // The position and both controls are taken in the constructor, before the spy's window exists,
    // since showing it would move the focus and could cover the cursor.
    const QPoint point = APoint.value_or(QCursor::pos());
    FCtrlFocused = QApplication::focusWidget();
    // widgetAt finds the deepest control there, disabled ones included
    FCtrlCurseur = QApplication::widgetAt(point);
    // With the cursor over none of the application's widgets, the active window stands in. That
    // can be null too, in which case ShowInfos does nothing.
    if (!FCtrlCurseur) FCtrlCurseur = QApplication::activeWindow();
}

TInstanciateurEspionStructureF11::~TInstanciateurEspionStructureF11()
{
    // The window can still exist after exec has returned, so it is destroyed here; deleting null
    // is harmless when ShowInfos returned early.
    delete FFiche.data();
}

// Blocks until the window is closed, because exec runs its own event loop. The overlay lives
// exactly as long as this call, while the window is left for the destructor.
void TInstanciateurEspionStructureF11::ShowInfos()
{
    if (!FCtrlCurseur) return;
    FFiche = CreerFiche<TFicheEspionStructureF11>(this, FCtrlCurseur.data(), FCtrlFocused.data());
    const std::unique_ptr<TWCtrlFrameRect> overlay(new TWCtrlFrameRect());
    overlay->SetArbre(FFiche->TVControls());
    FFiche->SetFrameRect(overlay.get());
    FFiche->exec();
    // The overlay is destroyed on return and the window may outlive it, so the window must forget
    // it. The second test of FFiche covers a window destroyed during its own loop.
    if (FFiche) FFiche->SetFrameRect(nullptr);
}

TFabriqueInstanciateurF11 FabriqueEspionStructureF11()
{
    return [](const TypeParametresF11& AParams) {
        // No point is passed, so each call of the factory reads the cursor's position at that
        // moment.
        return std::unique_ptr<TInstanciateurF11>(new TInstanciateurEspionStructureF11(AParams));
    };
}

// ---- The window ---------------------------------------------------------------------------------

QStringList TFicheEspionStructureF11::LibellesSurimpression()
{
    // The position of a label is the value of TypeDrawingType it stands for: ChangerSurimpression
    // casts the combo box's index and FormCreate does the reverse. Reordering one without the
    // other would select the wrong drawing.
    return {QStringLiteral("Ctrl + (Fils directs avec leur TabOrder)"), QStringLiteral("Ctrl + Margins/Padding"),
            QStringLiteral("Zone cliente et non cliente du Ctrl"),
            QStringLiteral("Voir tous les ctrl identiques de la fiche/frame/scrollbox"),
            QStringLiteral("Voir tous les ctrl identiques de la treeview"), QStringLiteral("Sans surimpression")};
}

// Keeps the two controls and the instantiator without owning them. AInstanciateur must be non-null
// and outlive the window, since FormCreate reads its Params and several handlers write to them.
TFicheEspionStructureF11::TFicheEspionStructureF11(TInstanciateurF11* AInstanciateur, QWidget* ACurseur, QWidget* AFocus)
    : TVWSkinForm(qApp, 1), FControleCurseur(ACurseur), FControleFocus(AFocus), FInstanciateur(AInstanciateur)
{
    setObjectName(QStringLiteral("FicheEspionStructureF11"));
    setWindowTitle(QString::fromUtf8(Titre));
    SetResizeable(true);
    setMinimumSize(100, 100);
    resize(1110, 800);
    // the designed place may lie off a smaller screen: centred, it stays on it
    SetPosition(TPosition::poScreenCenter);
    // Comes last, once the size and the members it reads are set.
    FormCreate();
}

TFicheEspionStructureF11::~TFicheEspionStructureF11()
{
    Destroying();
    // The overlay is hidden and not deleted, as ShowInfos owns it.
    if (FFrameRect) FFrameRect->hide();
    // a refresh asked for and never run leaves no hourglass behind
    if (FEnRafraichissement) QApplication::restoreOverrideCursor();
}

// Null is accepted and means that there is no overlay; the drawing code tests for it before use.
void TFicheEspionStructureF11::SetFrameRect(TWCtrlFrameRect* AOverlay)
{
    FFrameRect = AOverlay;
}

QSpinBox* TFicheEspionStructureF11::NouvelleSaisieNumerique(const char* ANom, int32_t AMin, int32_t AMax)
{
    // Created without a parent: the layout that receives the box gives it one.
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(ANom));
    s->setRange(AMin, AMax);
    // With keyboard tracking off, typing 120 applies 120 once, on Enter or on leaving the box.
    // Otherwise the selected controls would be resized to 1, then 12, then 120.
    s->setKeyboardTracking(false);
    return s;
}

QCheckBox* TFicheEspionStructureF11::NouvelleCase(const char* ANom, const QString& ACaption)
{
    auto* c = new QCheckBox(ACaption);
    c->setObjectName(QString::fromLatin1(ANom));
    return c;
}

// The buttons share one click method, and the action belonging to each is kept in FClicsBarre
// under the button's address.
TVWSkinListeBoutonImage* TFicheEspionStructureF11::AjouterBoutonBarre(int32_t APosition, TypeCodeChar ACode,
                                                                        const QString& AHint, std::function<void()> AClic)
{
    TVWSkinListeBoutonImage* b = FTVControls->AjouterBouton(true, APosition);
    b->SetGlyphe(ACode, clNone);
    b->HintHaut = AHint;
    b->setToolTip(AHint);
    FClicsBarre.insert(b, std::move(AClic));
    b->OnClick = TNotifyEvent::De<&TFicheEspionStructureF11::ClicBoutonBarre>(this);
    return b;
}

void TFicheEspionStructureF11::ClicBoutonBarre(QObject* ASender)
{
    // The sender is the key under which AjouterBoutonBarre stored the action; a sender that is not
    // in the table is ignored.
    if (const auto clic = FClicsBarre.constFind(ASender); clic != FClicsBarre.cend()) (*clic)();
}

// Builds the controls, gives them their starting values from Params, and connects the property
// boxes last, so that filling them does not reach the handlers. No node is selected yet: the tree
// is filled later, by the refresh that showEvent asks for.
void TFicheEspionStructureF11::FormCreate()
{
    QWidget* contenu = Contenu();
    auto* principal = new QHBoxLayout(contenu);
    principal->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new TVWPanneauxSplitter(Qt::Horizontal, contenu);
    splitter->setObjectName(QStringLiteral("VWSplitter"));
    principal->addWidget(splitter);

    FTVControls = new TVWTreeviewListe(splitter);
    FTVControls->setObjectName(QStringLiteral("TVControls"));
    // Several nodes may be selected together, which is why most edit handlers loop over
    // GetControlesSelectionnes.
    FTVControls->SetActiverMultiSelection(true);
    FTVControls->SetActiverDragDrop(true);
    FTVControls->SetShowChildCount(true);
    FTVControls->SetAvecBouton(TypeBoutonInterne::bDeploiement, true);
    FTVControls->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    FTVControls->SetAvecBouton(TypeBoutonInterne::bExport, false);
    FTVControls->setMinimumWidth(280);
    splitter->addWidget(FTVControls);

    auto* droite = new QWidget(splitter);
    splitter->addWidget(droite);
    splitter->setStretchFactor(1, 1);
    // 400 and 710 add up to the 1110 pixels of the window's starting width. The stretch factor
    // above gives any extra width to the right-hand side.
    splitter->setSizes({400, 710});
    auto* colonne = new QVBoxLayout(droite);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto* haut = new QHBoxLayout;
    colonne->addLayout(haut, 1);

    // debug panel: its section boxes over the viewer
    auto* panelFiltres = new QWidget;
    panelFiltres->setObjectName(QStringLiteral("PanelFiltres"));
    auto* filtres = new QVBoxLayout(panelFiltres);
    filtres->setContentsMargins(0, 0, 0, 0);
    FPanelTitreInfosDebug = new QWidget;
    FPanelTitreInfosDebug->setObjectName(QStringLiteral("PanelTitreInfosDebug"));
    // Needed for the palette colour set just below: a plain QWidget does not paint its Window
    // colour unless asked to.
    FPanelTitreInfosDebug->setAutoFillBackground(true);
    {
        QPalette p = FPanelTitreInfosDebug->palette();
        p.setColor(QPalette::Window, VersQColor(CouleurGrise()));
        FPanelTitreInfosDebug->setPalette(p);
    }
    auto* cases = new QGridLayout(FPanelTitreInfosDebug);
    cases->setContentsMargins(4, 2, 4, 2);
    cases->setVerticalSpacing(0);
    FCBPictures = NouvelleCase("CBPictures", QStringLiteral("Images"));
    FCBEfficiency = NouvelleCase("CBEfficiency", QStringLiteral("Efficience"));

    // The order is that of TypeDebugGenerique and of CheckBoxDebugState, because the boxes are
    // found by index in RefreshInfosDebug and saved by index in CBInfosDebugClick. There must be
    // at least as many names as boxes.
    static const char* const nomsCases[] = {"Erreur", "Recommandation", "InfoColonnes", "Menu", "Infos"};
    for (size_t i = 0; i < FCasesInfosDebug.size(); ++i) {
        FCasesInfosDebug[i] = NouvelleCase(nomsCases[i], QString::fromLatin1(nomsCases[i]));
        SetValeurSansEvenement(FCasesInfosDebug[i], FInstanciateur->Params.CheckBoxDebugState[i]);
    }
    // The filter sees this panel's resizes, which decide whether its boxes stand on one row or
    // two.
    panelFiltres->installEventFilter(this);
    for (QCheckBox* c : CasesTitreInfosDebug()) {
        c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        c->installEventFilter(this);
        // The clicked signal carries no keyboard modifiers. The filter installed above has stored
        // those of the mouse or key event that caused it, and they are read back here.
        connect(c, &QCheckBox::clicked, this, [this, c] { CBInfosDebugClick(c, FModificateursClic.value(c)); });
    }
    filtres->addWidget(FPanelTitreInfosDebug);
    FPanelFiltres = panelFiltres;
    // FPanelFiltres must be set before this call, since its width is compared with that of the
    // boxes.
    PlacerCasesInfosDebug();
    FHTMLViewer = new TVWHTMLViewer(panelFiltres);
    FHTMLViewer->setObjectName(QStringLiteral("HTMLViewer"));
    filtres->addWidget(FHTMLViewer, 1);
    haut->addWidget(panelFiltres, 1);

    // the control's properties
    auto* panelRight = new QFrame;
    panelRight->setObjectName(QStringLiteral("PanelRight"));
    panelRight->setFrameShape(QFrame::NoFrame);
    // A fixed width: moving the splitter widens or narrows the debug viewer, not this column.
    panelRight->setFixedWidth(330);
    auto* droiteCol = new QVBoxLayout(panelRight);
    droiteCol->setContentsMargins(6, 0, 0, 0);
    droiteCol->addWidget(new QLabel(QStringLiteral(" Options")));
    auto* options = new QGridLayout;
    FCBEnabled = NouvelleCase("CBEnabled", QStringLiteral("Enabled"));
    FCBVisible = NouvelleCase("CBVisible", QStringLiteral("Visible"));
    FCBShowHint = NouvelleCase("CBShowHint", QStringLiteral("ShowHint"));
    FEdFontSize = NouvelleSaisieNumerique("EdFontSize", 1, 200);
    options->addWidget(FCBEnabled, 0, 0);
    options->addWidget(FCBVisible, 0, 1);
    options->addWidget(FCBShowHint, 0, 2);
    options->addWidget(FEdFontSize, 0, 3);
    FEdColor = new QLineEdit;
    FEdColor->setObjectName(QStringLiteral("EdColor"));
    FEdColor->setReadOnly(true);
    FPColor = new QFrame;
    FPColor->setObjectName(QStringLiteral("PColor"));
    FPColor->setFixedSize(20, 20);
    FEdFtClr = new QLineEdit;
    FEdFtClr->setObjectName(QStringLiteral("EdFtClr"));
    FEdFtClr->setReadOnly(true);
    FPFtClr = new QFrame;
    FPFtClr->setObjectName(QStringLiteral("PFtClr"));
    FPFtClr->setFixedSize(20, 20);
    // A frame and a read-only edit have no double-click signal, so the event filter catches the
    // event for these four.
    for (QWidget* w : {static_cast<QWidget*>(FEdColor), static_cast<QWidget*>(FPColor), static_cast<QWidget*>(FEdFtClr),
                       static_cast<QWidget*>(FPFtClr)}) {
        w->installEventFilter(this);
        w->setToolTip(QStringLiteral("Double-cliquer pour choisir la couleur"));
    }
    options->addWidget(new QLabel(QStringLiteral("Color")), 1, 0);
    options->addWidget(FEdColor, 1, 1, 1, 2);
    options->addWidget(FPColor, 1, 3);
    options->addWidget(new QLabel(QStringLiteral("Font")), 2, 0);
    options->addWidget(FEdFtClr, 2, 1, 1, 2);
    options->addWidget(FPFtClr, 2, 3);
    droiteCol->addLayout(options);

    droiteCol->addWidget(new QLabel(QStringLiteral(" Box Model")));
    auto* marges = new QGridLayout;
    FCBAlign = new QComboBox;
    FCBAlign->setObjectName(QStringLiteral("CBAlign"));
    // The rows follow TAlign, whose values are used as indices both ways. Adding the first row
    // changes the current index, which reaches no handler because the connection is made further
    // down.
    for (const char* n : NomsAlign) FCBAlign->addItem(QString::fromLatin1(n));
    FEdLeft = NouvelleSaisieNumerique("EdLeft");
    FEdTop = NouvelleSaisieNumerique("EdTop");
    FEdWidth = NouvelleSaisieNumerique("EdWidth", 0);
    FEdHeight = NouvelleSaisieNumerique("EdHeight", 0);
    FCBAlignWithMargins = NouvelleCase("CBAlignWithMargins", QStringLiteral("AlignWithMargins"));
    marges->addWidget(FCBAlign, 0, 0, 1, 2);
    marges->addWidget(FCBAlignWithMargins, 0, 2, 1, 2);
    marges->addWidget(FEdLeft, 1, 0);
    marges->addWidget(FEdTop, 1, 1);
    marges->addWidget(FEdWidth, 1, 2);
    marges->addWidget(FEdHeight, 1, 3);
    // Left, top, right, bottom is the order of QMargins; AppliquerBoiteModele and RefreshInfos
    // rely on it when they go from box to margin and back.
    static const char* const nomsMarges[] = {"EdMgLeft", "EdMgTop", "EdMgRight", "EdMgBottom"};
    static const char* const nomsPadding[] = {"EdPdLeft", "EdPdTop", "EdPdRight", "EdPdBottom"};
    marges->addWidget(new QLabel(QStringLiteral("Margins")), 2, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        FEdMarges[size_t(i)] = NouvelleSaisieNumerique(nomsMarges[i], 0);
        marges->addWidget(FEdMarges[size_t(i)], 3, i);
    }
    auto* lblPadding = new QLabel(QStringLiteral("Padding"));
    lblPadding->setObjectName(QStringLiteral("LblPadding"));
    marges->addWidget(lblPadding, 4, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        FEdPadding[size_t(i)] = NouvelleSaisieNumerique(nomsPadding[i], 0);
        marges->addWidget(FEdPadding[size_t(i)], 5, i);
    }
    droiteCol->addLayout(marges);

    droiteCol->addWidget(new QLabel(QStringLiteral(" Informations affichées en surimpression pour le ctrl sélectionné")));
    FCBCtrlInfos = new QComboBox;
    FCBCtrlInfos->setObjectName(QStringLiteral("CBCtrlInfos"));
    // Filled before the signal is connected: going from no row to the first would otherwise
    // overwrite the overlay choice held in Params.
    FCBCtrlInfos->addItems(LibellesSurimpression());
    droiteCol->addWidget(FCBCtrlInfos);

    auto* lblStyle = new QLabel(QStringLiteral("StyleElements"));
    lblStyle->setObjectName(QStringLiteral("LblStyleElements"));
    droiteCol->addWidget(lblStyle);
    auto* style = new QHBoxLayout;
    FCBseBorder = NouvelleCase("CBseBorder", QStringLiteral("seBorder"));
    FCBseClient = NouvelleCase("CBseClient", QStringLiteral("seClient"));
    FCBseFont = NouvelleCase("CBseFont", QStringLiteral("seFont"));
    // the look here comes from one style and palette for every control: no per-control elements
    for (QCheckBox* c : {FCBseBorder, FCBseClient, FCBseFont}) {
        c->setEnabled(false);
        c->setToolTip(QStringLiteral("Sans équivalent : le style s'applique à tous les contrôles"));
        style->addWidget(c);
    }
    droiteCol->addLayout(style);
    auto* options2 = new QGridLayout;
    FCBAutosize = NouvelleCase("CBAutosize", QStringLiteral("Autosize"));
    FCBDoubleBuffered = NouvelleCase("CBDoubleBuffered", QStringLiteral("DoubleBuffered"));
    FCBHScroll = NouvelleCase("CBHScroll", QStringLiteral("HScroll"));
    FCBVScroll = NouvelleCase("CBVScroll", QStringLiteral("VScroll"));
    options2->addWidget(FCBAutosize, 0, 0);
    options2->addWidget(FCBDoubleBuffered, 0, 1);
    options2->addWidget(FCBHScroll, 1, 0);
    options2->addWidget(FCBVScroll, 1, 1);
    droiteCol->addLayout(options2);
    droiteCol->addStretch(1);
    haut->addWidget(panelRight);

    // the names, the text and the information table
    auto* panelBottom = new QFrame;
    panelBottom->setObjectName(QStringLiteral("PanelBottom"));
    panelBottom->setFrameShape(QFrame::NoFrame);
    auto* bas = new QVBoxLayout(panelBottom);
    bas->setContentsMargins(0, 4, 0, 0);
    auto* noms = new QGridLayout;
    // Makes one labelled read-only row. Name, owner and class are only shown there; the name is
    // changed through the edit below with CBChangeString on Name.
    auto ligne = [&](int ARang, const char* ALibelle, const char* ANom) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(ANom));
        e->setReadOnly(true);
        noms->addWidget(new QLabel(QString::fromLatin1(ALibelle)), ARang, 0);
        noms->addWidget(e, ARang, 1);
        return e;
    };
    FEdName = ligne(0, "Name", "EdName");
    FEdOwner = ligne(1, "Owner", "EdOwner");
    FEdClassName = ligne(2, "Class ", "EdClassName");
    FEdCaption = new QLineEdit;
    FEdCaption->setObjectName(QStringLiteral("EdCaption"));
    FCBChangeString = new QComboBox;
    FCBChangeString->setObjectName(QStringLiteral("CBChangeString"));
    // The switches in AfficherTexteModifiable and AppliquerTexte depend on this order: 0 is the
    // caption, 1 the hint, anything else the name.
    FCBChangeString->addItems({QStringLiteral("Caption"), QStringLiteral("Hint"), QStringLiteral("Name")});
    FBtnApplyString = new QPushButton(QStringLiteral("▶ Appliquer Texte"));
    FBtnApplyString->setObjectName(QStringLiteral("BtnApplyString"));
    noms->addWidget(FCBChangeString, 3, 0);
    auto* texte = new QHBoxLayout;
    texte->addWidget(FEdCaption, 1);
    texte->addWidget(FBtnApplyString);
    noms->addLayout(texte, 3, 1);
    noms->setColumnStretch(1, 1);
    bas->addLayout(noms);
    FHVLog = new TVWHTMLViewer(panelBottom);
    FHVLog->setObjectName(QStringLiteral("HVLog"));
    FHVLog->setMinimumHeight(200);
    TFont police = FHVLog->Font();
    police.Name = QStringLiteral("Courier New");
    police.Style = {};
    FHVLog->SetFont(police);
    bas->addWidget(FHVLog, 1);
    FLblInfos = new QLabel;
    FLblInfos->setObjectName(QStringLiteral("LblInfos"));
    bas->addWidget(FLblInfos);
    colonne->addWidget(panelBottom, 1);

    // the tree's title-bar buttons
    FBoutonFocus = AjouterBoutonBarre(0, 0xF090, QStringLiteral("Aller au contrôle qui était focused au moment de l'apparition de cette fiche"),
                                      [this] { FTVControls->SelectionnerNoeud(FNoeudFocus); });
    FBoutonCurseur = AjouterBoutonBarre(
        1, 0xF245,
        QStringLiteral("Cette fiche déploie et sélectionne automatiquement le contrôle placé sous le curseur lors de son apparition.\r\n"
                       "Cliquer ici pour resélectionner ce contrôle."),
        [this] { FTVControls->SelectionnerNoeud(FNoeudCurseur); });
    FBoutonAnomalies = AjouterBoutonBarre(
        2, 0xF059, QStringLiteral("Sélectionner tous les noeuds représentant des contrôles avec de potentielles anomalies détectées"),
        [this] { SelectionnerAnomalies(); });
    // The 0 is a placeholder: RemplirArbre writes the real depth into the hint once the tree is
    // built.
    FBoutonProfondeur = AjouterBoutonBarre(3, 0xF0CB, Format("Afficher le noeud le plus profond dans l'arbre [%d]", {0}),
                                           [this] { SelectionnerPlusProfond(); });
    FBoutonInvisibles = AjouterBoutonBarre(4, 0xF070, QStringLiteral("Afficher/Masquer les invisibles"), [this] { BasculerInvisibles(); });
    FBoutonInvisibles->SetAllowAllUp(true);
    // Being alone in its group and allowed to come up, the button acts as a two-state switch.
    FBoutonInvisibles->SetGroupIndex(1);
    // Set before the first build, because AjouterNoeudControle asks this button whether invisible
    // controls get a node.
    FBoutonInvisibles->SetDownSansEvenement(FInstanciateur->Params.ShowInvisibles);

    // Nodes name these glyphs by position in LeftImageIndex: 0 for a window or frame, 1 for a
    // container with a lone filling child, 2 for a control outside its parent, 3 for one on a
    // title panel without being docked.
    FTVControls->Glyphes() << TypeInfoChar::CreateBasic(0xF0F6, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal)
                           << TypeInfoChar::CreateBasic(0xF059, HtmlColor(0xFFA500), TypeOrnaFontState::efsNormal,
                                                        TypeOrnaFontRatio::rNormal)
                           << TypeInfoChar::CreateBasic(0xF0B2, CouleurRouge(false), TypeOrnaFontState::efsNormal,
                                                        TypeOrnaFontRatio::rNormal)
                           << TypeInfoChar::CreateBasic(0xF071, CouleurRouge(false), TypeOrnaFontState::efsNormal,
                                                        TypeOrnaFontRatio::rNormal);

    // The choices of the previous opening are put back without events, so nothing is applied
    // before a control is selected.
    FDrawingType = FInstanciateur->Params.DrawingType;
    SetValeurSansEvenement(FCBEfficiency, FInstanciateur->Params.ShowEfficiency);
    SetValeurSansEvenement(FCBPictures, FInstanciateur->Params.ShowPictures);
    SetValeurSansEvenement(FCBCtrlInfos, int(FDrawingType));

    FVWColorDialog = new TVWColorDialog(this);
    // The colour handlers call this function member and not the dialog itself, so another function
    // assigned to it supplies the answer without a modal dialog. False means cancelled.
    ExecuterDialogueCouleur = [](TVWColorDialog& ADialogue) { return ADialogue.Execute(); };
    // Replaceable in the same way; an empty name means that the user gave up, and ExporterFils
    // then writes nothing.
    ChoisirFichierExport = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exporter les fils"), QString(),
                                            QStringLiteral("Texte (*.txt);;Tous les fichiers (*)"));
    };

    // the tree's menu
    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    FPopupMenu->addAction(QStringLiteral("BringToFront"), this, [this] {
        QWidget* c = nullptr;
        // A top-level window is skipped, as it has no siblings in a parent to be raised above.
        if (GetControleSelectionne(c) && c->parentWidget()) c->raise();
    })->setObjectName(QStringLiteral("MnuBringToFront"));
    FPopupMenu->addAction(QStringLiteral("SendToBack"), this, [this] {
        QWidget* c = nullptr;
        if (GetControleSelectionne(c) && c->parentWidget()) c->lower();
    })->setObjectName(QStringLiteral("MnuSendToBack"));
    // Works on the whole selection, unlike the two stacking commands. QWIDGETSIZE_MAX is Qt's
    // value for no upper limit.
    FPopupMenu->addAction(QStringLiteral("Remove size constraints"), this, [this] {
        for (QWidget* c : GetControlesSelectionnes()) {
            c->setMinimumSize(0, 0);
            c->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    })->setObjectName(QStringLiteral("MnuRemoveSizeConstraints"));
    FPopupMenu->addSeparator();
    FPopupMenu->addAction(QStringLiteral("Expand Childs"), this, [this] { DeployerFils(); })->setObjectName(QStringLiteral("MnuExpandChilds"));
    FPopupMenu->addAction(QStringLiteral("Export Childs"), this, [this] { ExporterFils(); })->setObjectName(QStringLiteral("MnuExportChilds"));
    FPopupMenu->addSeparator();
    // Starts empty: RefreshInfosDebug fills it again at each change of selection with the commands
    // the control offers.
    FCmdDebug = FPopupMenu->addMenu(QStringLiteral("Commandes debug"));
    FCmdDebug->setObjectName(QStringLiteral("CmdDebug"));
    // Without this policy the tree would not emit the signal connected on the next line.
    FTVControls->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTVControls, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APoint) { FPopupMenu->popup(FTVControls->mapToGlobal(APoint)); });

    // events
    FTVControls->OnNodeChange = [this](TObject*, uint32_t ANumero, const TypeTreeNode&) { NodeChange(ANumero); };
    FTVControls->SetOnNodeAccederHint([this](QObject*, uint32_t ANumero, const TypeTreeNode&, QString& AText) { NodeHint(ANumero, AText); });
    FTVControls->OnDragCreate = [this](QObject*, const TypeNodeInfo& AOrigine, TDragControlVelloria* ADrag) {
        // a window (the main form first) has no parent to change
        const QWidget* c = ControleDeNoeud(FTVControls, AOrigine.Numero);
        if (!c || c->isWindow()) return false;
        // ADrag may be null, in which case the answer alone is given.
        if (ADrag) ADrag->Hint = QStringLiteral("Modifier le parent du contrôle ") + FEdName->text();
        return true;
    };
    FTVControls->OnDropInfos = [this](QObject*, TDragControlVelloria*, TDropTargetInfo, const TypeNodeInfo& AOrigine,
                                      TypeNodeInfo& ADestination, TypeDropKind& AGenre, bool& AAccepte) {
        // A drop means becoming a child of the target, so dropping before or after a node is
        // refused. An earlier refusal is kept, and DropControle has the last word on the remaining
        // cases.
        AAccepte = AAccepte && AGenre == TypeDropKind::dkInside;
        if (AAccepte) DropControle(AOrigine, ADestination, AAccepte);
    };
    connect(FCBCtrlInfos, &QComboBox::currentIndexChanged, this, [this](int AIndex) { ChangerSurimpression(AIndex); });
    connect(FCBAlign, &QComboBox::currentIndexChanged, this, [this](int AIndex) { AppliquerAlignement(AIndex); });
    // clicked is emitted for the user's action and not when RefreshInfos sets the box, so the
    // handler does not answer the spy's own updates.
    connect(FCBAlignWithMargins, &QCheckBox::clicked, this, [this](bool AValeur) {
        for (QWidget* c : GetControlesSelectionnes()) {
            const TAlignementControle a = AlignementDe(c);
            // Existing margins are kept, and a control that never had any starts with 3 on each
            // side. A record with margins off but a left value of 5 thus gets its 5 back, not 3.
            DefinirMarges(c, AValeur, a.AvecMarges || !a.Marges.isNull() ? a.Marges : QMargins(3, 3, 3, 3));
        }
        RefreshInfos();
    });
    connect(FCBEnabled, &QCheckBox::clicked, this, [this](bool AValeur) {
        for (QWidget* c : GetControlesSelectionnes()) c->setEnabled(AValeur);
        FTVControls->Rafraichir();
        RefreshInfos();
    });
    connect(FCBVisible, &QCheckBox::clicked, this, [this](bool AValeur) {
        for (QWidget* c : GetControlesSelectionnes()) c->setVisible(AValeur);
        FTVControls->Rafraichir();
        RefreshInfos();
    });
    connect(FCBHScroll, &QCheckBox::clicked, this, [this] { AppliquerDefilement(); });
    connect(FCBVScroll, &QCheckBox::clicked, this, [this] { AppliquerDefilement(); });
    // Each control's own font is copied and only its size changed, so a mixed selection keeps its
    // different families and styles.
    connect(FEdFontSize, &QSpinBox::valueChanged, this, [this](int AValeur) {
        for (QWidget* c : GetControlesSelectionnes()) {
            QFont f = c->font();
            f.setPointSize(AValeur);
            c->setFont(f);
        }
        RefreshInfos();
    });
    // The twelve boxes share one handler, which applies the whole box model; the box itself is
    // passed so that it can take the focus back.
    for (QSpinBox* s : {FEdLeft, FEdTop, FEdWidth, FEdHeight, FEdMarges[0], FEdMarges[1], FEdMarges[2], FEdMarges[3],
                        FEdPadding[0], FEdPadding[1], FEdPadding[2], FEdPadding[3]})
        connect(s, &QSpinBox::valueChanged, this, [this, s] { AppliquerBoiteModele(s); });
    // Only the edit's content changes with the kind of text; nothing is written to the control
    // until the button is pressed.
    connect(FCBChangeString, &QComboBox::currentIndexChanged, this, [this] {
        QWidget* c = nullptr;
        if (GetControleSelectionne(c)) AfficherTexteModifiable(c);
    });
    connect(FBtnApplyString, &QPushButton::clicked, this, [this] { AppliquerTexte(); });
}

// The order of this list is the order of the boxes on screen, since PlacerCasesInfosDebug lays
// them out by index.
QList<QCheckBox*> TFicheEspionStructureF11::CasesTitreInfosDebug() const
{
    QList<QCheckBox*> cases{FCBPictures, FCBEfficiency};
    for (QCheckBox* c : FCasesInfosDebug) cases.append(c);
    return cases;
}

void TFicheEspionStructureF11::PlacerCasesInfosDebug()
{
    auto* grille = static_cast<QGridLayout*>(FPanelTitreInfosDebug->layout());
    const QList<QCheckBox*> cases = CasesTitreInfosDebug();
    const QMargins m = grille->contentsMargins();
    int32_t largeur = m.left() + m.right();
    // The spacing can be -1 when the style gives no single value, hence the floor at 0.
    for (QCheckBox* c : cases) largeur += c->sizeHint().width() + std::max(0, grille->horizontalSpacing());
    // the row of boxes in two when the panel is narrower than they are
    const bool deuxLignes = FPanelFiltres->width() < largeur;
    // Runs at every resize of the panel, so it leaves early when the layout would be the same. The
    // count differs on the first call, when the grid is still empty, and the boxes are then placed
    // whatever FDeuxLignes holds.
    if (grille->count() == cases.size() && deuxLignes == FDeuxLignes) return;
    FDeuxLignes = deuxLignes;
    for (QCheckBox* c : cases) grille->removeWidget(c);
    // Rounded up, so the first row takes the odd box: seven boxes in two rows give (7 + 1) / 2 =
    // 4, then 3.
    const int parLigne = deuxLignes ? int(cases.size() + 1) / 2 : int(cases.size());
    for (int i = 0; i < cases.size(); ++i) grille->addWidget(cases[i], i / parLigne, i % parLigne);
    // The column after the last box takes the spare width, which keeps the boxes packed to the
    // left when they stand on one row.
    grille->setColumnStretch(int(cases.size()), 1);
}

// Observes without consuming: whatever is done here, the event goes on to the inherited filter, so
// clicks and resizes keep their normal effect.
bool TFicheEspionStructureF11::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (AObjet == FPanelFiltres && AEvent->type() == QEvent::Resize) PlacerCasesInfosDebug();
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The filter runs before the box handles the event, so the modifiers are in place when
        // clicked is emitted.
        FModificateursClic[AObjet] = static_cast<QMouseEvent*>(AEvent)->modifiers();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A box can also be toggled from the keyboard, so the key events record their modifiers
        // too.
        FModificateursClic[AObjet] = static_cast<QKeyEvent*>(AEvent)->modifiers();
        break;
    case QEvent::MouseButtonDblClick:
        if (AObjet == FEdColor || AObjet == FPColor) ChoisirCouleurFond();
        else if (AObjet == FEdFtClr || AObjet == FPFtClr) ChoisirCouleurPolice();
        break;
    default:
        break;
    }
    return inherited::eventFilter(AObjet, AEvent);
}

// Asks for the tree and, once the window is shown, moves it to the side of the screen opposite the
// inspected control.
void TFicheEspionStructureF11::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    // A spontaneous event comes from the window system, for instance when the window is restored,
    // and calls neither for a new tree nor for another move.
    if (AEvent->spontaneous()) return;
    DemanderRafraichissement();
    // beside the control rather than over it, so that the overlay and the tree both show
    if (!FControleCurseur) return;
    const QRect controle(FControleCurseur->mapToGlobal(QPoint(0, 0)), FControleCurseur->size());
    // No screen holds the centre of a control lying outside them all; the window then keeps its
    // place.
    if (const QScreen* ecran = QGuiApplication::screenAt(controle.center())) {
        const QRect zone = ecran->availableGeometry();
        // On a screen from 0 to 1919 with a window 1110 wide, a control centred at 300 sends the
        // window to 1920 - 1110 = 810, and one centred at 1500 sends it to 0.
        const int x = controle.center().x() < zone.center().x() ? zone.right() + 1 - frameGeometry().width() : zone.left();
        // Queued until the show event has been handled. The max keeps the left edge on the screen
        // when the window is wider than the available area.
        QTimer::singleShot(0, this, [this, x, zone] { move(std::max(zone.left(), x), y()); });
    }
}

void TFicheEspionStructureF11::DemanderRafraichissement()
{
    // Several requests before the refresh runs count as one, which also keeps the override cursor
    // pushed once for one restore.
    if (FEnRafraichissement) return;
    FEnRafraichissement = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // deferred: the window shows, with the hourglass, before the tree is built
    QMetaObject::invokeMethod(this, [this] { Rafraichir(); }, Qt::QueuedConnection);
}

void TFicheEspionStructureF11::Rafraichir()
{
    // Undoes DemanderRafraichissement on every way out, exceptions included. Without it the
    // hourglass would stay and later requests would be ignored.
    struct TFin
    {
        TFicheEspionStructureF11* F;
        ~TFin()
        {
            F->FEnRafraichissement = false;
            QApplication::restoreOverrideCursor();
        }
    } fin{this};
    RemplirArbre();
    // Goes through the button's action, so the control under the cursor is selected as if the user
    // had asked for it.
    FBoutonCurseur->Click();
    // Comes after the click so that it wins: switching the invisible controls keeps the selection
    // the user had, provided that control still exists and received a node in the new tree.
    if (FControleMemorise && FNoeudMemorise != 0) FTVControls->SelectionnerNoeud(FNoeudMemorise);
    FTVControls->setFocus();
    // The chains of parents are built only when the category is on at info level.
    if (LogEspion().isInfoEnabled()) {
        auto decrire = [](const QWidget* AControle) {
            QStringList chaine;
            for (const QWidget* w = AControle; w; w = ParentControle(w)) chaine.append(NomOuPasDeNom(w) + ": " + NomClasseControle(w));
            return chaine.join(QStringLiteral(" < "));
        };
        QWidget* selection = nullptr;
        GetControleSelectionne(selection);
        qCInfo(LogEspion, "racine %s ; sélection %s", qUtf8Printable(decrire(ControleDeNoeud(FTVControls, FTVControls->GetPremierNoeud()))),
               qUtf8Printable(decrire(selection)));
    }
}

void TFicheEspionStructureF11::BasculerInvisibles()
{
    FInstanciateur->Params.ShowInvisibles = FBoutonInvisibles->Down();
    QWidget* c = nullptr;
    // The control is remembered and not its node number, because the rebuild renumbers the nodes;
    // RemplirArbre finds the new number.
    FControleMemorise = GetControleSelectionne(c) ? c : nullptr;
    DemanderRafraichissement();
}

// Rebuilds everything from the topmost parent of the control under the cursor. Node numbers and
// references from an earlier build are no longer valid afterwards.
void TFicheEspionStructureF11::RemplirArbre()
{
    FTVControls->BeginUpdate();
    // The nodes go before FRefs is cleared, as their Data holds bare pointers to the references
    // stored there.
    FTVControls->Vider();
    FRefs.clear();
    // 0 stands for no node, and remains when the control is gone or left out of the tree.
    FNoeudCurseur = 0;
    FNoeudFocus = 0;
    FNoeudMemorise = 0;
    // Climbs to the topmost parent, so the tree covers the whole window and not just the branch
    // under the cursor. A null control gives an empty tree.
    QWidget* racine = FControleCurseur;
    while (racine && ParentControle(racine)) racine = ParentControle(racine);
    if (racine) AjouterBranche(racine, 0);
    if (FTVControls->GetNombreNoeuds() > 0) {
        // descendants and deepest level of every branch, from the leaves up
        struct TCompte
        {
            int32_t Descendants = 0;
            int32_t NiveauMax = 0;
        };
        QHash<uint32_t, TCompte> comptes;
        std::function<TCompte(uint32_t)> compter = [&](uint32_t ANumero) {
            TypeTreeNode n = FTVControls->GetNoeud(ANumero);
            // A leaf starts with no descendant and its own level as the deepest. Each child then
            // adds itself and its own descendants, and may push the deepest level further.
            TCompte c{0, n.Level};
            for (const uint32_t fils : n.NumerosFils) {
                const TCompte f = compter(fils);
                c.Descendants += 1 + f.Descendants;
                c.NiveauMax = std::max(c.NiveauMax, f.NiveauMax);
            }
            comptes.insert(ANumero, c);
            return c;
        };
        for (uint32_t n = FTVControls->GetPremierNoeud(); n != 0; n = FTVControls->GetNoeudSuivant(n)) compter(n);
        for (auto it = comptes.cbegin(); it != comptes.cend(); ++it) {
            // Leaves keep their plain caption and get no Numeros, which is how NodeHint knows that
            // there is no table to show for them.
            if (it->Descendants == 0) continue;
            TypeTreeNode n = FTVControls->GetNoeud(it.key());
            // A root with two children, one of which has a child of its own, counts (1 + 1) + (1 +
            // 0) = 3 descendants down to level 2 and ends with [ 3 - 0/2 ].
            n.Caption += Format(" [ %d - %d/%d ]", {it->Descendants, n.Level, it->NiveauMax});
            // NodeHint reads these three by position: descendants, own level, deepest level.
            n.Numeros = {uint32_t(it->Descendants), uint32_t(n.Level), uint32_t(it->NiveauMax)};
            FTVControls->ModifierNoeud(it.key(), std::move(n));
        }
    }
    FTVControls->EndUpdate();
    const QString hint = Format("Afficher le noeud le plus profond dans l'arbre [%d]", {FTVControls->GetNiveauMax()});
    FBoutonProfondeur->HintHaut = hint;
    FBoutonProfondeur->setToolTip(hint);
    const TypeRessourcesProcessus r = LireRessourcesProcessus();
    // Dividing by 1048576 turns bytes into binary megabytes: 209715200 is shown as 200Mo.
    FLblInfos->setText(Format(" RAM: %.fMo - Descripteurs: %d/%d ",
                              {double(r.MemoireResidente) / 1048576.0, r.Descripteurs, r.LimiteDescripteurs}));
}

// Adds the control, then its children under the node just created, so a parent's number is known
// before its children need it.
void TFicheEspionStructureF11::AjouterBranche(QWidget* AControle, uint32_t APere)
{
    // the spy's own windows stay out of what it shows
    if (AControle == this || AControle == FFrameRect.data()) return;
    const uint32_t n = AjouterNoeudControle(AControle, APere);
    // A control without a node takes its whole branch with it, since the children would have no
    // father to hang from.
    if (n == 0) return;
    // Three separate tests, because the same control may be focused, under the cursor and
    // remembered at once.
    if (AControle == FControleFocus) FNoeudFocus = n;
    if (AControle == FControleCurseur) FNoeudCurseur = n;
    if (AControle == FControleMemorise) FNoeudMemorise = n;
    for (QWidget* enfant : ControlesEnfants(AControle)) AjouterBranche(enfant, n);
}

// Tells whether a container holds exactly one child that fills it, a sign that one of the two may
// be superfluous. The tree's glyph, the alert and the node's hint rest on this answer.
bool TFicheEspionStructureF11::SeulFilsAlClient(const QWidget* AControle)
{
    const QList<QWidget*> enfants = ControlesEnfants(AControle);
    if (enfants.size() != 1) return false;
    const QWidget* fils = enfants.first();
    const TAlignementControle a = AlignementDe(fils);
    // A recorded alignment settles the question either way; geometry is consulted only without
    // one.
    if (a.Align != TAlign::alNone) return a.Align == TAlign::alClient;
    // under a Qt layout the record is not kept: the child fills the client area
    return !fils->isHidden() && fils->geometry() == AControle->contentsRect();
}

// Returns the new node's number, or 0 when the control is invisible and invisible controls are
// masked. The order of the tests below decides which colour wins.
uint32_t TFicheEspionStructureF11::AjouterNoeudControle(QWidget* AControle, uint32_t APere)
{
    const bool visible = EstVisibleALEcran(AControle);
    if (!visible && !FBoutonInvisibles->Down()) return 0;
    QString caption = NomOuPasDeNom(AControle) + QStringLiteral(": ") + NomClasseControle(AControle);
    TypeTreeNode noeud = TypeTreeNode::DefaultTreeNode(QString(), nullptr);
    bool marque = false;
    if (visible) {
        // The root has no parent to stick out of, so it is not tested.
        if (ParentControle(AControle) && EstHorsDuParent(AControle)) {
            caption.prepend(QStringLiteral("MASQUE - "));
            noeud.LeftImageIndex.append(2);
            noeud.FontColor = CouleurRouge(false);
            marque = true;
        }
        if (SurPanelTitreSansDocker(AControle)) {
            caption.prepend(QStringLiteral("DELEGATE - "));
            noeud.LeftImageIndex.append(3);
            noeud.FontColor = CouleurRouge(false);
            marque = true;
        }
        // Comes after the two warnings, so a window or frame ends up green even if one of them
        // applied; the prefix and the glyph still tell of it.
        if (EstFicheOuCadre(AControle)) {
            noeud.FontStyles = TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline};
            noeud.FontColor = CouleurVerte(false);
            noeud.LeftImageIndex.append(0);
        }
        // marque protects the red of a warning from the colour given to disabled controls.
        if (!AControle->isEnabled() && !marque) noeud.FontColor = CouleurTexte(false);
    } else {
        caption.prepend(QStringLiteral("INVISIBLE - "));
        noeud.FontColor = CouleurRouge(false);
    }
    // Last of the colour rules, so the red of an inconsistent state replaces any colour chosen
    // above.
    if (EtatFenetreIncoherent(AControle)) noeud.FontColor = CouleurRouge(false);
    if (SeulFilsAlClient(AControle)) noeud.LeftImageIndex.append(1);
    noeud.ActionDrop = TypeActionDrop{TypeActionDropElement::adDropIn};
    noeud.Caption = caption;
    // FRefs holds the reference for the life of the tree. The node keeps only the raw pointer,
    // through which the control is found again later.
    FRefs.emplace_back(NewObject<TRefControle>(AControle));
    noeud.Data = FRefs.back().get();
    return FTVControls->AjouterNoeudFils(APere, noeud);
}

// AControle is written in both cases: it is null when the result is false, so callers need no
// other test.
bool TFicheEspionStructureF11::GetControleSelectionne(QWidget*& AControle) const
{
    AControle = ControleDeNoeud(FTVControls, FTVControls->GetNumeroNoeudSelectionne());
    return AControle != nullptr;
}

QList<QWidget*> TFicheEspionStructureF11::GetControlesSelectionnes() const
{
    QList<QWidget*> r;
    // Nodes that no longer lead to a control are left out, so the callers can use the pointers
    // without testing them.
    for (const uint32_t n : FTVControls->GetNoeudsSelectionnes())
        if (QWidget* c = ControleDeNoeud(FTVControls, n)) r.append(c);
    return r;
}

// The number is not used: both refreshes read the current selection from the tree themselves.
void TFicheEspionStructureF11::NodeChange(uint32_t)
{
    RefreshInfos();
    RefreshInfosDebug();
    // The focus stays where it is while the search is open, so that typing can go on as the
    // selection moves from match to match.
    if (!FTVControls->RechercheVisible()) FTVControls->setFocus();
}

void TFicheEspionStructureF11::ChangerSurimpression(int32_t AIndex)
{
    // A combo box without a current row reports -1; the upper bound keeps the cast within the
    // enumeration.
    if (AIndex < 0 || AIndex >= int32_t(TraitsEnum<TypeDrawingType>::Nombre)) return;
    FDrawingType = TypeDrawingType(AIndex);
    // Written at once and not on closing, so the choice is kept however the window ends.
    FInstanciateur->Params.DrawingType = FDrawingType;
    RefreshInfos();
}

void TFicheEspionStructureF11::AjouterInfo(const QString& ATexte, bool AAlerte)
{
    // The two lists grow together: the alert flag of a text has the same index, which RefreshInfos
    // relies on when it builds the table.
    FInfos.append(ATexte);
    FAlertes.append(AAlerte);
}

void TFicheEspionStructureF11::AjouterInfoNommee(const QString& ALibelle, const QString& AValeur)
{
    // The label is padded on the left to 13 characters: Font comes out after nine spaces.
    AjouterInfo(Format("%13s : %s", {ALibelle, AValeur}));
}

void TFicheEspionStructureF11::AjouterAlerte(const QString& ATexte)
{
    AjouterInfo(ATexte, true);
}

// Loads the edit with the kind of text chosen in CBChangeString. The placeholder appears when that
// text is empty, which tells a missing value from one not loaded.
void TFicheEspionStructureF11::AfficherTexteModifiable(QWidget* AControle)
{
    switch (FCBChangeString->currentIndex()) {
    case 0:
        FEdCaption->setPlaceholderText(QStringLiteral("<pas de caption défini>"));
        SetValeurSansEvenement(FEdCaption, CaptionDe(AControle));
        break;
    case 1:
        FEdCaption->setPlaceholderText(QStringLiteral("<pas de hint défini>"));
        SetValeurSansEvenement(FEdCaption, AControle->toolTip());
        break;
    default:
        FEdCaption->setPlaceholderText(QStringLiteral("[PAS DE NOM]"));
        SetValeurSansEvenement(FEdCaption, AControle->objectName());
        break;
    }
}

// Writes back the text that AfficherTexteModifiable loaded, under the same indices. It changes one
// control only, even if several nodes are selected.
void TFicheEspionStructureF11::AppliquerTexte()
{
    QWidget* c = nullptr;
    if (!GetControleSelectionne(c)) return;
    switch (FCBChangeString->currentIndex()) {
    case 0: SetCaption(c, FEdCaption->text()); break;
    case 1: c->setToolTip(FEdCaption->text()); break;
    default: c->setObjectName(FEdCaption->text()); break;
    }
}

void TFicheEspionStructureF11::AppliquerAlignement(int32_t AIndex)
{
    // alCustom has no counterpart: the containers place by side only
    if (AIndex < 0 || AIndex > int32_t(TAlign::alClient)) return;
    // The values of TAlign up to alClient match the rows of the combo box, so the index is the
    // alignment.
    for (QWidget* c : GetControlesSelectionnes()) DefinirAlignement(c, TAlign(AIndex));
    RefreshInfos();
}

void TFicheEspionStructureF11::AppliquerDefilement()
{
    const bool h = FCBHScroll->isChecked(), v = FCBVScroll->isChecked();
    for (QWidget* c : GetControlesSelectionnes()) {
        // Lists have one setter for both bars and are tested first, so they do not reach the Qt
        // policies below. Controls that are neither kind are passed over.
        if (auto* liste = dynamic_cast<TVWCustomSkinListe*>(c)) {
            liste->SetScrollBars(h && v ? TScrollStyle::ssBoth
                                 : h    ? TScrollStyle::ssHorizontal
                                 : v    ? TScrollStyle::ssVertical
                                        : TScrollStyle::ssNone);
            continue;
        }
        auto* zone = qobject_cast<QAbstractScrollArea*>(c);
        if (!zone) continue;
        // The boxes know on and off only: once applied, the bar no longer appears just when
        // needed.
        zone->setHorizontalScrollBarPolicy(FCBHScroll->isChecked() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        zone->setVerticalScrollBarPolicy(FCBVScroll->isChecked() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    RefreshInfos();
}

// Applies the values of all the boxes, not just the one edited, so with several controls selected
// each receives the same position, size and padding.
void TFicheEspionStructureF11::AppliquerBoiteModele(QSpinBox* AEdit)
{
    const QMargins marges(FEdMarges[0]->value(), FEdMarges[1]->value(), FEdMarges[2]->value(), FEdMarges[3]->value());
    const QMargins padding(FEdPadding[0]->value(), FEdPadding[1]->value(), FEdPadding[2]->value(), FEdPadding[3]->value());
    for (QWidget* c : GetControlesSelectionnes()) {
        const TAlignementControle a = AlignementDe(c);
        // Passing true would switch margins on, hence the test: a control without them keeps its
        // record as it is.
        if (a.AvecMarges) DefinirMarges(c, true, marges);
        c->setContentsMargins(padding);
        c->setGeometry(FEdLeft->value(), FEdTop->value(), FEdWidth->value(), FEdHeight->value());
        c->update();
    }
    RefreshInfos();
    // Gives the focus back to the edited box after the refresh.
    AEdit->setFocus();
}

void TFicheEspionStructureF11::ChoisirCouleurFond()
{
    QWidget* c = nullptr;
    if (!GetControleSelectionne(c)) return;
    // The dialog opens on the colour of the current control, even when the choice will go to
    // several. The background role varies with the class, so it is asked of the control.
    FVWColorDialog->Color = VersTColor(c->palette().color(c->backgroundRole()));
    if (!ExecuterDialogueCouleur(*FVWColorDialog)) return;
    for (QWidget* w : GetControlesSelectionnes()) {
        // a control draws its own background only when asked to
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        // Each control's own palette is copied and one role replaced, which leaves its other
        // colours alone.
        p.setColor(w->backgroundRole(), VersQColor(FVWColorDialog->Color));
        w->setPalette(p);
    }
    RefreshInfos();
}

void TFicheEspionStructureF11::ChoisirCouleurPolice()
{
    QWidget* c = nullptr;
    if (!GetControleSelectionne(c)) return;
    FVWColorDialog->Color = VersTColor(c->palette().color(c->foregroundRole()));
    if (!ExecuterDialogueCouleur(*FVWColorDialog)) return;
    for (QWidget* w : GetControlesSelectionnes()) {
        QPalette p = w->palette();
        p.setColor(w->foregroundRole(), VersQColor(FVWColorDialog->Color));
        // Edits and item views draw their text with the Text role, which need not be their
        // foreground role, so both are set.
        p.setColor(QPalette::Text, VersQColor(FVWColorDialog->Color));
        w->setPalette(p);
    }
    RefreshInfos();
}

// Reads the current control into every box, the overlay and the information table. It is called
// after a change of selection and after most edits, and sets values without events, so it does not
// call itself through the handlers.
void TFicheEspionStructureF11::RefreshInfos()
{
    QWidget* c = nullptr;
    if (!GetControleSelectionne(c)) {
        if (FFrameRect) FFrameRect->hide();
        return;
    }
    // Done before the overlay is drawn, so that the control is brought into view within its
    // containers first.
    RendreVisibleDansConteneurs(c);
    if (FFrameRect) {
        if (FDrawingType == TypeDrawingType::dtNone) {
            FFrameRect->hide();
        } else {
            FFrameRect->show();
            FFrameRect->Dessiner(c, FDrawingType);
            // The overlay has just been shown and could lie over the spy, which is therefore
            // brought back to the front.
            raise();
        }
    }
    // A font defined in pixels has a point size of -1, which the box, whose range starts at 1,
    // shows as 1.
    SetValeurSansEvenement(FEdFontSize, c->font().pointSize());
    FEdName->setText(NomOuPasDeNom(c));
    FEdClassName->setText(ChaineClasses(c, QStringLiteral("QObject")));
    FEdOwner->setText(c->parent() ? Format("%s :%s", {NomOuPasDeNom(c->parent()), NomClasseControle(c->parent())})
                                  : QStringLiteral("nil"));
    FInfos.clear();
    FAlertes.clear();

    const TAlignementControle alignement = AlignementDe(c);
    const TAlign align = alignement.Align;
    // An aligned control can be edited only along the sides its container leaves free: with alTop,
    // left and width are locked while top and height stay open; with alClient all four are locked.
    const bool horizontalLibre = align != TAlign::alTop && align != TAlign::alBottom && align != TAlign::alClient;
    const bool verticalLibre = align != TAlign::alLeft && align != TAlign::alRight && align != TAlign::alClient;
    FEdLeft->setEnabled(horizontalLibre);
    FEdWidth->setEnabled(horizontalLibre);
    FEdTop->setEnabled(verticalLibre);
    FEdHeight->setEnabled(verticalLibre);
    // every widget draws through Qt's backing store: there is nothing to switch
    FCBDoubleBuffered->setEnabled(false);
    SetValeurSansEvenement(FCBDoubleBuffered, false);
    FCBAlignWithMargins->setEnabled(align != TAlign::alNone);
    SetValeurSansEvenement(FCBAlignWithMargins, alignement.AvecMarges);
    if (const auto* liste = dynamic_cast<const TVWCustomSkinListe*>(c)) {
        const TScrollStyle barres = liste->GetScrollBars();
        FCBHScroll->setEnabled(true);
        FCBVScroll->setEnabled(true);
        // The same four styles that AppliquerDefilement sets are read back here as two boxes.
        SetValeurSansEvenement(FCBHScroll, barres == TScrollStyle::ssHorizontal || barres == TScrollStyle::ssBoth);
        SetValeurSansEvenement(FCBVScroll, barres == TScrollStyle::ssVertical || barres == TScrollStyle::ssBoth);
    } else if (auto* zone = qobject_cast<QAbstractScrollArea*>(c)) {
        FCBHScroll->setEnabled(true);
        FCBVScroll->setEnabled(true);
        // Shows whether the bar is visible now and not its policy, so a bar that appears on demand
        // is ticked only while it is there.
        SetValeurSansEvenement(FCBHScroll, zone->horizontalScrollBar()->isVisible());
        SetValeurSansEvenement(FCBVScroll, zone->verticalScrollBar()->isVisible());
    } else {
        FCBHScroll->setEnabled(false);
        FCBVScroll->setEnabled(false);
        SetValeurSansEvenement(FCBHScroll, false);
        SetValeurSansEvenement(FCBVScroll, false);
    }
    // the layout gives each control its size hint: no control sizes itself on its own
    FCBAutosize->setEnabled(false);
    SetValeurSansEvenement(FCBAutosize, false);
    // Locked without margins, in agreement with AppliquerBoiteModele, which ignores these values
    // for such a control.
    for (QSpinBox* s : FEdMarges) s->setEnabled(alignement.AvecMarges);
    SetValeurSansEvenement(FEdLeft, c->x());
    SetValeurSansEvenement(FEdTop, c->y());
    SetValeurSansEvenement(FEdWidth, c->width());
    SetValeurSansEvenement(FEdHeight, c->height());
    const QMargins& mg = alignement.Marges;
    const int marges[] = {mg.left(), mg.top(), mg.right(), mg.bottom()};
    const QMargins pd = c->contentsMargins();
    const int padding[] = {pd.left(), pd.top(), pd.right(), pd.bottom()};
    for (size_t i = 0; i < 4; ++i) {
        SetValeurSansEvenement(FEdMarges[i], marges[i]);
        SetValeurSansEvenement(FEdPadding[i], padding[i]);
    }
    SetValeurSansEvenement(FCBEnabled, c->isEnabled());
    // isHidden is the control's own flag. isVisible would also be false because of a hidden
    // parent, and the box would then not show what clicking it changes.
    SetValeurSansEvenement(FCBVisible, !c->isHidden());
    // a tool tip always shows: there is no switch
    FCBShowHint->setEnabled(false);
    SetValeurSansEvenement(FCBShowHint, !c->toolTip().isEmpty());
    SetValeurSansEvenement(FCBAlign, int(align));

    const QFont police = c->font();
    const TColor couleurPolice = VersTColor(c->palette().color(c->foregroundRole()));
    const TColor couleurFond = VersTColor(c->palette().color(c->backgroundRole()));
    // Qt sets this attribute when a font is given to the widget itself; without it the font is
    // inherited.
    AjouterInfoNommee(QStringLiteral("ParentFont"), c->testAttribute(Qt::WA_SetFont) ? QStringLiteral("False") : QStringLiteral("True"));
    // QFontInfo gives the size of the font really used; the QFont has no pixel size of its own
    // when it was defined in points.
    AjouterInfoNommee(QStringLiteral("Font"), Format("%s (%d) %dpx, %s", {police.family(), police.pointSize(),
                                                                           QFontInfo(police).pixelSize(), DescriptionCouleur(couleurPolice)}));
    // Reloads the editable text for the new control; a text typed but not applied is replaced.
    AfficherTexteModifiable(c);
    if (!c->toolTip().isEmpty()) AjouterInfoNommee(QStringLiteral("Hint"), c->toolTip());
    FEdColor->setText(DescriptionCouleur(couleurFond));
    PeindreCase(FPColor, couleurFond);
    FEdFtClr->setText(DescriptionCouleur(couleurPolice));
    PeindreCase(FPFtClr, couleurPolice);
    if (SurPanelTitreSansDocker(c)) AjouterAlerte(QStringLiteral("Il faut placer ce ctrl avec DelegateCtrlPos"));
    if (align == TAlign::alNone) AjouterInfoNommee(QStringLiteral("Anchors"), QStringLiteral("akLeft,akTop"));
    else AjouterInfoNommee(QStringLiteral("Anchors"), QStringLiteral("Align"));
    AjouterInfoNommee(QStringLiteral("ScalingFlags"), QStringLiteral("aucun"));
    AjouterInfoNommee(QStringLiteral("CurrentPPI"), QString::number(c->logicalDpiX()));
    AjouterInfoNommee(QStringLiteral("Tag"), QString::number(c->property("Tag").toInt()));
    // Equal once reduced to RGB, in which case the text cannot be read; the table shows it in red.
    if (couleurFond == couleurPolice) AjouterAlerte(QStringLiteral("Couleur Font = Arrière-plan !!!"));
    AjouterInfoNommee(QStringLiteral("TabOrder"), QString::number(OrdreTabulation(c)));
    // internalWinId only reads the handle. winId would create a native window for the control, and
    // looking at it would change it.
    AjouterInfoNommee(QStringLiteral("Handle"), c->internalWinId() ? QString::number(c->internalWinId()) : QStringLiteral("NOT ALLOCATED"));
    if (EtatFenetreIncoherent(c)) AjouterAlerte(QStringLiteral("Desynchronisation Vcl Enabled/Visible !"));
    if (SeulFilsAlClient(c)) AjouterAlerte(QStringLiteral("Contrôle seul AlClient"));
    const QSize mini = c->minimumSize(), maxi = c->maximumSize();
    // The sum is 0 only when no limit is set: minimum sizes are not negative, and Contrainte turns
    // Qt's absent maximum into 0.
    if (mini.width() + mini.height() + Contrainte(maxi.width()) + Contrainte(maxi.height()) != 0)
        AjouterInfoNommee(QStringLiteral("Constraints"), Format("W(%d > %d) , H(%d > %d )", {mini.width(), Contrainte(maxi.width()),
                                                                                            mini.height(), Contrainte(maxi.height())}));

    QString html = QStringLiteral("<table style=\"width: 100%;\">");
    // Two entries to a row: five entries give three rows, the last with a single cell, hence the
    // test on i + 1.
    for (qsizetype i = 0; i < FInfos.size(); i += 2) {
        // Names, hints and captions are escaped, so that markup in them is shown as text and
        // cannot break the table.
        QString ligne = FAlertes[i] ? Format("<td style=\"width: 50%%; color: red;\">%s</td>", {FInfos[i].toHtmlEscaped()})
                                    : Format("<td style=\"width: 50%%;\">%s</td>", {FInfos[i].toHtmlEscaped()});
        if (i + 1 < FInfos.size())
            ligne += FAlertes[i + 1] ? Format("<td style=\"color: red;\">%s</td>", {FInfos[i + 1].toHtmlEscaped()})
                                     : Format("<td>%s</td>", {FInfos[i + 1].toHtmlEscaped()});
        html += Format("<tr>%s</tr>", {ligne});
    }
    html += QStringLiteral("</table>");
    FHtmlInfos = html;
    FHVLog->SetHTML(html);
}

// Share of visible controls in percent, truncated: 1 visible and 2 hidden give 33%, on orange;
// below 30 the background is red, and from 50 on the text is plain.
QString TFicheEspionStructureF11::Efficience(int32_t AVisibles, int32_t AInvisibles)
{
    // Nothing to count, and no division by zero.
    if (AVisibles + AInvisibles == 0) return QStringLiteral(".");
    // The product is made on 64 bits, as 100 times the count could exceed a 32-bit integer.
    const int32_t p = int32_t(int64_t(AVisibles) * 100 / (AVisibles + AInvisibles));
    const QString texte = QString::number(p) + QLatin1Char('%');
    if (p < 30) return Format("<span style=\"font-weight: bold; background-color: red; color: white;\">%s</span>", {texte});
    if (p < 50) return Format("<span style=\"font-weight: bold; background-color: orange; color: white;\">%s</span>", {texte});
    return texte;
}

// Rebuilds the debug viewer and the debug command menu for the current control. Sections follow
// one order: efficiency, pictures, the control's own information, then its menu.
void TFicheEspionStructureF11::RefreshInfosDebug()
{
    QWidget* c = nullptr;
    if (!GetControleSelectionne(c)) return;
    QString html;
    // ACorps is inserted as HTML without escaping, so a caller passes markup ready for display.
    auto section = [&](const QString& ATitre, const QString& ACorps) {
        html += Format("<div style=\"text-decoration: underline; font-weight: bold;font-size: 9pt; margin-bottom: 6px;\">%s</div>", {ATitre});
        html += ACorps;
    };
    if (FCBEfficiency->isChecked()) {
        // by class name, in the name's order
        QMap<QString, QPair<int32_t, int32_t>> parClasse;
        std::function<void(const QWidget*)> compter = [&](const QWidget* AParent) {
            for (const QWidget* enfant : ControlesEnfants(AParent)) {
                bool visible = true;
                // A child counts as visible only if none of its parents is hidden, up to the top:
                // hiding a panel moves its whole content to the invisible column.
                for (const QWidget* w = enfant; w && visible; w = ParentControle(w)) visible = !w->isHidden();
                auto& compte = parClasse[NomClasseControle(enfant)];
                (visible ? compte.first : compte.second) += 1;
                compter(enfant);
            }
        };
        // Counting starts with the children, so the selected control is not in its own totals.
        compter(c);
        QString corps;
        if (!parClasse.isEmpty()) {
            QString lignes;
            int32_t visibles = 0, invisibles = 0;
            for (auto it = parClasse.cbegin(); it != parClasse.cend(); ++it) {
                // A count of zero is shown as an empty cell, which makes the other figures stand
                // out.
                lignes += Format("<tr><td style=\"text-align: left;\">%s</td><td>%s</td><td>%s</td><td>%s</td></tr>",
                                 {it.key(), it->first ? QString::number(it->first) : QString(),
                                  it->second ? QString::number(it->second) : QString(), Efficience(it->first, it->second)});
                visibles += it->first;
                invisibles += it->second;
            }
            // The last row holds totals; under the class column it gives the number of different
            // classes, not of controls.
            corps = Format("<table border=\"1\" style=\"text-align: center;\"><tr><th>CLASS</th><th>VISIBLE</th><th>INVISIBLE</th>"
                           "<th>EFFICACITE</th></tr>%s<tr><th>%d</th><th>%d</th><th>%d</th><th>%s</th></tr></table>",
                           {lignes, int32_t(parClasse.size()), visibles, invisibles, Efficience(visibles, invisibles)});
        }
        section(FCBEfficiency->text(), corps);
    }
    // the image cache keeps pictures by resource name, not by control: nothing to list under the title
    if (FCBPictures->isChecked()) section(FCBPictures->text(), QString());
    // The commands of the previous control go first, so that none is offered for a control that
    // does not have it.
    FCmdDebug->clear();
    if (const RefPtr<ICommandesDebug> commandes = InterfaceDe<ICommandesDebug>(c)) {
        const TDbgCommandList liste = commandes->GetCommandesDebug();
        for (qsizetype i = 0; i < liste.size(); ++i) {
            QAction* a = FCmdDebug->addAction(liste[i].Name);
            a->setData(int(i));
            // Only the index is captured. The list of commands dies with this block, and
            // ExecuterCommandeDebug asks the control for a new one.
            connect(a, &QAction::triggered, this, [this, i] { ExecuterCommandeDebug(int32_t(i)); });
        }
    }
    bool avecMenu = false;
    if (const RefPtr<IInfoDebug> info = InterfaceDe<IInfoDebug>(c)) {
        if (const std::unique_ptr<TypeDicoDebug> dico = info->GetInfosDebug()) {
            for (const auto& [genre, valeur] : dico->Valeurs())
                if (FCasesInfosDebug[size_t(genre)]->isChecked()) section(FCasesInfosDebug[size_t(genre)]->text(), valeur);
            // True even if the menu's box is not ticked: it says that the control describes its
            // menu itself, and the fallback below must not add a second description.
            avecMenu = dico->Contient(TypeDebugGenerique::dgInfosMenu);
        }
    }
    // a control's popup menu: its actions shown as its context menu, or its own menu
    QCheckBox* caseMenu = FCasesInfosDebug[size_t(TypeDebugGenerique::dgInfosMenu)];
    if (!avecMenu && caseMenu->isChecked()) {
        // Actions attached to the control come first; a menu is looked for among its direct
        // children only if there are none in use.
        if (c->contextMenuPolicy() == Qt::ActionsContextMenu && !c->actions().isEmpty())
            section(caseMenu->text(), ItemsVersHTML(c->actions()));
        else if (const QMenu* menu = c->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
            section(caseMenu->text(), MenuVersHTML(menu));
    }
    // The same text is kept beside the viewer, as FHtmlInfos is for the table.
    FHtmlDebug = html;
    FHTMLViewer->SetHTML(html);
}

// Runs the command at position ATag for the control selected now, which must still offer commands.
void TFicheEspionStructureF11::ExecuterCommandeDebug(int32_t ATag)
{
    QWidget* c = nullptr;
    if (!GetControleSelectionne(c)) return;
    const RefPtr<ICommandesDebug> commandes = InterfaceDe<ICommandesDebug>(c);
    if (!commandes) return;
    // asked again: the list of the click's moment
    const TDbgCommandList liste = commandes->GetCommandesDebug();
    // The list may have become shorter since the menu was filled, so the index is checked against
    // the new one.
    if (ATag < 0 || ATag >= liste.size()) return;
    const TDbgCommand& commande = liste[ATag];
    // Event takes precedence and receives the control; Execute receives the command itself. A
    // command with neither does nothing.
    if (commande.Event) commande.Event(c);
    else if (commande.Execute) commande.Execute(commande);
}

void TFicheEspionStructureF11::CBInfosDebugClick(QCheckBox* ASender, Qt::KeyboardModifiers AModificateurs)
{
    // Alt held at the event or still held now makes the click exclusive. Alt with a click on Menu
    // leaves that box ticked, even if the click had just cleared it, and clears the others.
    if ((AModificateurs | QGuiApplication::keyboardModifiers()) & Qt::AltModifier) {
        for (QCheckBox* c : FPanelTitreInfosDebug->findChildren<QCheckBox*>()) SetValeurSansEvenement(c, c == ASender);
    }
    // Saved after the exclusive choice has been made, so the next opening finds the boxes as they
    // are shown.
    for (size_t i = 0; i < FCasesInfosDebug.size(); ++i) FInstanciateur->Params.CheckBoxDebugState[i] = FCasesInfosDebug[i]->isChecked();
    FInstanciateur->Params.ShowEfficiency = FCBEfficiency->isChecked();
    FInstanciateur->Params.ShowPictures = FCBPictures->isChecked();
    RefreshInfosDebug();
}

void TFicheEspionStructureF11::SelectionnerAnomalies()
{
    QList<uint32_t> trouves;
    for (const uint32_t n : FTVControls->GetNumerosNoeuds()) {
        const TypeTreeNode noeud = FTVControls->GetNoeud(n);
        // The list {0} marks a plain window or frame and is no anomaly. Any other glyph counts,
        // alone as in {2} or added as in {0, 1}.
        if (!noeud.LeftImageIndex.isEmpty() && noeud.LeftImageIndex != QList<int32_t>{0}) trouves.append(n);
    }
    if (trouves.isEmpty()) MessageInformation(QStringLiteral("Aucun conseil disponible dans cet arbre"), QStringLiteral("Suggestions"));
    // Also reached with an empty list, after the message.
    FTVControls->SelectionnerNoeuds(trouves);
}

void TFicheEspionStructureF11::SelectionnerPlusProfond()
{
    // The old selection is cleared first, since the tree allows several selected nodes.
    FTVControls->SelectionnerNoeuds({});
    const int32_t niveau = FTVControls->GetNiveauMax();
    for (const uint32_t n : FTVControls->GetNumerosNoeuds()) {
        if (FTVControls->GetNoeud(n).Level == niveau) {
            // Several nodes may share the greatest depth; the first one met is taken.
            FTVControls->SelectionnerNoeud(n);
            return;
        }
    }
}

void TFicheEspionStructureF11::DeployerFils()
{
    // 0 means that no node is selected, and nothing is unfolded.
    if (const uint32_t n = FTVControls->GetNumeroNoeudSelectionne()) FTVControls->DeployerNoeud(n, true);
}

// Writes the selected branch as indented text, one caption to a line, as the tree holds it now.
// Giving up the file choice leaves everything untouched.
void TFicheEspionStructureF11::ExporterFils()
{
    const uint32_t courant = FTVControls->GetNumeroNoeudSelectionne();
    TypeTreeNode noeud;
    if (courant == 0 || !FTVControls->LireNoeud(courant, noeud)) return;
    const QString nom = ChoisirFichierExport ? ChoisirFichierExport() : QString();
    if (nom.isEmpty()) return;
    QStringList lignes;
    std::function<void(uint32_t)> ecrire = [&](uint32_t ANumero) {
        TypeTreeNode n;
        if (!FTVControls->LireNoeud(ANumero, n)) return;   // its branch goes with it
        // Indentation is relative to the exported node: with that node at level 3, one at level 5
        // gets 4 * (5 - 3) = 8 spaces.
        lignes.append(QString(4 * (n.Level - noeud.Level), QLatin1Char(' ')) + n.Caption);
        for (const uint32_t fils : n.NumerosFils) ecrire(fils);
    };
    ecrire(courant);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed export
    // does not destroy an earlier file of that name.
    QSaveFile fichier(nom);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Text)) {
        MessageInformation(Format("Impossible d'écrire le fichier %s : %s", {nom, fichier.errorString()}), QStringLiteral("Export Childs"));
        return;
    }
    fichier.write((lignes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // An error during the write is reported here too, because commit fails after one.
    if (!fichier.commit())
        MessageInformation(Format("Impossible d'écrire le fichier %s : %s", {nom, fichier.errorString()}), QStringLiteral("Export Childs"));
}

// Moves a control under another one in the running program. AAccepte is an output: it tells the
// tree whether the drop took place.
void TFicheEspionStructureF11::DropControle(const TypeNodeInfo& AOrigine, const TypeNodeInfo& ADestination, bool& AAccepte)
{
    QWidget* deplace = ControleDeNoeud(FTVControls, AOrigine.Numero);
    QWidget* cible = ControleDeNoeud(FTVControls, ADestination.Numero);
    // Refuses a top-level window, a control dropped on itself, and a target inside the moved
    // control, which would make a loop of parents.
    AAccepte = deplace && cible && deplace->parentWidget() && deplace != cible && !deplace->isAncestorOf(cible);
    if (!AAccepte) return;
    // setParent hides the widget, so its own flag is read before and put back after. A control
    // that was hidden stays so.
    const bool visible = !deplace->isHidden();
    deplace->setParent(cible);
    deplace->setVisible(visible);
}

// Gives the hint's text on its own, starting from an empty string, by the same path as the tree's
// event.
QString TFicheEspionStructureF11::HintNoeud(uint32_t ANumero)
{
    QString texte;
    NodeHint(ANumero, texte);
    return texte;
}

void TFicheEspionStructureF11::NodeHint(uint32_t ANumero, QString& AText)
{
    TypeTreeNode noeud;
    if (!FTVControls->LireNoeud(ANumero, noeud)) return;
    QString hint;
    // RemplirArbre gives these numbers only to nodes with descendants, so a leaf has no table.
    if (noeud.Numeros.size() == 3) {
        const QString ligne = QStringLiteral("<tr><td>%s</td><td style=\"text-align: center;\"><b>%d</td></tr>");
        hint = QStringLiteral("<table style=\"margins: 3px;\" border=\"1\">") +
               Format(ligne, {QStringLiteral("Nombre de fils directs"), int32_t(noeud.NumerosFils.size())}) +
               Format(ligne, {QStringLiteral("Nombre de contrôles total sous ce père"), int32_t(noeud.Numeros[0])}) +
               Format(ligne, {QStringLiteral("Profondeur du contrôle dans sa branche"), int32_t(noeud.Numeros[1])}) +
               Format(ligne, {QStringLiteral("Profondeur max de la branche"), int32_t(noeud.Numeros[2])}) +
               QStringLiteral("</table>");
    }
    const QWidget* c = ControleDeNoeud(FTVControls, ANumero);
    if (c && SeulFilsAlClient(c)) {
        // first() is valid because SeulFilsAlClient has just established that there is exactly one
        // child.
        const QWidget* fils = ControlesEnfants(c).first();
        // A control without a name is called by its class, so that the advice still reads as a
        // sentence.
        auto nom = [](const QWidget* W) { return W->objectName().isEmpty() ? NomClasseControle(W) : W->objectName(); };
        const QString conteneur = nom(c).toHtmlEscaped(), enfant = nom(fils).toHtmlEscaped();
        hint += Format("<div>%s <b>Le conteneur %s ne contient que %s, aligné sur toute sa zone cliente (alClient).</b></div>"
                       "<ul><li>Vérifier si un autre contrôle est parfois placé dans %s à côté de %s.</li>"
                       "<li>Si oui, les deux conteneurs peuvent être utiles.</li>"
                       "<li>Si non et que %s a sa propre description de fiche, %s ne sert peut-être à rien : utiliser %s directement.</li></ul>"
                       "<ul><li>Dans tous les autres cas, l'un des deux pourrait être supprimé pour accélérer le redimensionnement "
                       "et la mise à l'échelle selon le DPI.</li></ul>",
                       {InfoCharVersBalise(FTVControls->Glyphes().value(1), QString(), 12, QString(), QString()), conteneur, enfant,
                        conteneur, enfant, enfant, conteneur, enfant});
    }
    // Appended to the text already present, and left alone when there is nothing to say about the
    // node.
    if (!hint.isEmpty()) AText += MarquerChaineHTML(hint, 640);
}
