/*
 * Runs a text field that searches a list of strings as the user types and offers the ranked
 * matches in a drop-down window. A change of text posts a deferred search to the event loop; the
 * drop-down ranks its sources, fills its lines, places itself by the edit and posts the line to
 * select. Selections come back to the edit, which stores the chosen text and object and calls its
 * handlers. Keys stay with the edit, which moves the list's current line, while mouse events reach
 * the list directly. Lines and ranked results share their indexes, which the painting relies on to
 * highlight the matched letters.
 */
#include "CommunProduits/Affichage/recherche/VWSmartSearch.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"

#include <QScopedValueRollback>
#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// The right and bottom edges are computed from the sizes because QRect::right() is one less than
// left plus width: QRect(0, 0, 10, 5) gives (0, 0, 10, 5), not (0, 0, 9, 4).
TRect VersTRect(const QRect& ARect)
{
    return ::Rect(ARect.left(), ARect.top(), ARect.left() + ARect.width(), ARect.top() + ARect.height());
}

// Item role holding a line's object as an integer, written by AjouterLigne and read back by
// ObjetLigne.
constexpr int RoleObjet = Qt::UserRole + 1;

} // namespace

// ---- Sources -------------------------------------------------------------------------------

void TListeSources::Clear()
{
    FSources.Textes.clear();
    FSources.Objets.clear();
    FSources.Normalisees.clear();
}

void TListeSources::AddObject(const QString& ATexte, TObject* AObjet)
{
    FSources.Textes.append(ATexte);
    FSources.Objets.append(AObjet);
    // Dropped rather than extended: an empty copy is rebuilt whole at the next ranked search, so a
    // run of additions costs one normalisation.
    FSources.Normalisees.clear();
}

// ---- Drawing of the lines ------------------------------------------------------------------

TDelegueSmartSearch::TDelegueSmartSearch(TVWListBoxForm* AForm) : QStyledItemDelegate(AForm), FForm(AForm) {}

// The height must stay the one PositionList multiplies by the number of lines, or the window would
// no longer fit them.
QSize TDelegueSmartSearch::sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    return QSize(QStyledItemDelegate::sizeHint(AOption, AIndex).width(),
                 ScaleSelonDPI(FForm->SmartSearch()->DropDownItemHeight()));
}

// The background goes down first, so the handler can draw over it. The handler may also supply an
// image or a glyph for the default drawing, or clear parDefaut to have done everything itself.
void TDelegueSmartSearch::paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    TVWSmartSearch* ss = FForm->SmartSearch();
    TListBoxSmartSearch* liste = FForm->ListBox();
    TPainterCanvas c(*APainter, VersTRect(liste->viewport()->rect()));
    c.Font = liste->Font();
    const TRect rect = VersTRect(AOption.rect);
    const int32_t index = AIndex.row();
    TOwnerDrawState etat;
    const bool selectionne = AOption.state & QStyle::State_Selected;
    if (selectionne) etat.Inclure(TOwnerDrawStateElement::odSelected);
    if (AOption.state & QStyle::State_HasFocus) etat.Inclure(TOwnerDrawStateElement::odFocused);
    const TColor fond = selectionne ? CouleurSelection() : CouleurFondPanneau();
    c.Font.Color = selectionne ? CouleurTexteSelection() : CouleurTexte(true);
    c.Brush.Color = fond;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.FillRect(rect);

    const QString texte = FForm->TexteLigne(index);
    TGraphic graphique;
    TypeInfoChar glyphe;
    bool parDefaut = true;
    if (ss->OnDropDownDrawItem)
        ss->OnDropDownDrawItem(ss, c, index, texte, FForm->ObjetLigne(index), rect, etat, graphique, glyphe, parDefaut);
    if (!parDefaut) return;

    const int32_t H = rect.Height();
    int32_t x = rect.Left + ScaleSelonDPI(2);
    if (!graphique.Empty()) {
        TracerGraphicAjuste(c, x, rect.Top, x + H, rect.Top + H, &graphique, TAlignment::taCenter,
                            TVerticalAlignment::taVerticalCenter);
        x += H + ScaleSelonDPI(2);
    }
    if (glyphe.FCodeChar != 0) {
        TracerInfoCharCouleurs(c, ::Rect(x, rect.Top, x + H, rect.Top + H), glyphe, TAlignment::taCenter,
                               TVerticalAlignment::taVerticalCenter, clNone);
        x += H + ScaleSelonDPI(2);
    }
    const int32_t th = QFontMetrics(FForm->font()).height();
    const int32_t y = rect.Top + (H - th) / 2;
    // A selected line keeps its own colours, so it gets plain text without highlight.
    if (!ss->HighLightWords() || selectionne) {
        c.Brush.Style = TBrushStyle::bsClear;
        c.TextOut(x, y, texte);
        return;
    }
    // each range from the width of the text before it to the width of the text it ends: the
    // letters as the line draws them, ligatures and accents included
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = CouleurSurlignage();
    // The last position is inclusive, hence the + 1: "marne" in "Haute Marne" is (6, 10), filled
    // from the width of "Haute " to that of the whole line. The fills come before the text, which
    // is then drawn over them with a clear brush.
    for (const auto& p : FForm->PlagesSurlignees(index)) {
        const int32_t x0 = x + c.TextWidth(texte.left(p.first));
        const int32_t x1 = x + c.TextWidth(texte.left(p.second + 1));
        c.FillRect(::Rect(x0, y, x1, y + th));
    }
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(x, y, texte);
}

// ---- The list box --------------------------------------------------------------------------

TListBoxSmartSearch::TListBoxSmartSearch(TVWListBoxForm* AForm) : TVWListBox(AForm), FForm(AForm)
{
    // Without tracking, Qt sends moves only while a button is held, and the hover selection would
    // not follow the pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void TListBoxSmartSearch::mousePressEvent(QMouseEvent* AEvent)
{
    // Set before the base class handles the press: FocusPerdu reads this flag and leaves the list
    // open during a click. CloseDropDown resets it.
    FForm->SetMouseDown(true);
    TVWListBox::mousePressEvent(AEvent);
}

void TListBoxSmartSearch::mouseReleaseEvent(QMouseEvent* AEvent)
{
    TVWListBox::mouseReleaseEvent(AEvent);
    if (AEvent->button() != Qt::LeftButton) return;
    TVWSmartSearch* ss = FForm->SmartSearch();
    // With AutoComplete, closing only empties the lines and adds a space to the text, so the
    // clicked line is validated here, while it is still current.
    if (ss->AutoComplete()) ss->SelectionDeplacee(1, currentRow());
    ss->CloseDropDown(true);
}

void TListBoxSmartSearch::mouseMoveEvent(QMouseEvent* AEvent)
{
    TVWListBox::mouseMoveEvent(AEvent);
    if (!SurvolInstalle) return;
    const QModelIndex i = indexAt(AEvent->position().toPoint());
    // The 0 marks a move that does not come from the keyboard: the line becomes current but is not
    // validated.
    if (i.isValid()) FForm->PosterSelection(0, i.row());
}

// ---- The drop-down -------------------------------------------------------------------------

TVWListBoxForm::TVWListBoxForm(TVWSmartSearch* ASmartSearch) : inherited(ASmartSearch), FSmartSearch(ASmartSearch)
{
    // a window of its own that neither takes the activation nor the keyboard from the edit
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetAlignment(TAlignment::taRightJustify);
    SetVerticalAlignment(TVerticalAlignment::taAlignBottom);
    TFont f = Font();
    f.Style = {TFontStyle::fsBold, TFontStyle::fsItalic};
    f.Color = clGrayText;
    SetFont(f);
    FPreview = new TVWSkinPanel(this);
    FPreview->setObjectName(QStringLiteral("Preview"));
    FPreview->hide();
    SetColor(CouleurFond());
    FListBox = new TListBoxSmartSearch(this);
    FListBox->setObjectName(QStringLiteral("ListBox"));
    // The list refuses the focus, so typing goes on in the edit, whose keyPressEvent drives the
    // selection.
    FListBox->setFocusPolicy(Qt::NoFocus);
    FListBox->setFrameShape(QFrame::NoFrame);
    // the list is sized to its widest line: a horizontal bar would only cover a line of a short list
    FListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view reuse one line's size for the others, which holds because the delegate gives
    // all lines the same height.
    FListBox->setUniformItemSizes(true);
    FListBox->setItemDelegate(new TDelegueSmartSearch(this));
    InitPoliceGras(FListBox->PoliceModifiable(), clWindowText);
    FListBox->AppliquerPolice();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* A, QWidget* B) { FocusChange(A, B); });
    // another application activated: the list closes
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState AEtat) {
        if (AEtat != Qt::ApplicationActive && FSmartSearch->DroppedDown()) FSmartSearch->CloseDropDown(false);
    });
}

TVWListBoxForm::~TVWListBoxForm() = default;

bool TVWListBoxForm::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Resize) {
        const bool r = inherited::event(AEvent);
        FListBox->setGeometry(rect());
        return r;
    }
    return inherited::event(AEvent);
}

// Closes the list without validating when the focus goes to a widget other than the edit, the list
// or this window.
void TVWListBoxForm::FocusChange(QWidget*, QWidget* ANouveau)
{
    if (!FSmartSearch->DroppedDown()) return;
    if (ANouveau == nullptr) return;   // the application's deactivation has its own event
    if (ANouveau == this || ANouveau == FSmartSearch || ANouveau == FListBox) return;
    FSmartSearch->CloseDropDown(false);
}

QString TVWListBoxForm::TexteLigne(int32_t AIndex) const
{
    const QListWidgetItem* i = FListBox->item(AIndex);
    return i ? i->text() : QString();
}

// Null for a row outside the list as well as for a line added without an object. The line holds
// only the address and does not own the object.
TObject* TVWListBoxForm::ObjetLigne(int32_t AIndex) const
{
    const QListWidgetItem* i = FListBox->item(AIndex);
    return i ? reinterpret_cast<TObject*>(i->data(RoleObjet).value<quintptr>()) : nullptr;
}

void TVWListBoxForm::ViderLignes()
{
    FListBox->clear();
}

void TVWListBoxForm::AjouterLigne(const QString& ATexte, TObject* AObjet)
{
    auto* i = new QListWidgetItem(ATexte);
    i->setData(RoleObjet, QVariant::fromValue(quintptr(AObjet)));
    // The list widget takes ownership of the item; ViderLignes deletes it through clear().
    FListBox->addItem(i);
}

// At sdCustom all source strings become lines, unranked, even for an empty text. At the other
// depths the trimmed text is ranked, and a text that is empty or shorter than MinSearchLength
// hides the list.
void TVWListBoxForm::Search(const QString& AText)
{
    FPositionAjout = -1;
    if (FSmartSearch->SearchDepth() == TypeSearchDepth::sdCustom) {
        FTexteRecherche = AText;
        FListBox->setUpdatesEnabled(false);
        ViderLignes();
        for (qsizetype i = 0; i < FSources.Textes.size(); ++i) AjouterLigne(FSources.Textes[i], FSources.Objets.value(i));
        FListBox->setUpdatesEnabled(true);
    } else {
        const QString t = AText.trimmed();
        if (t.isEmpty() || t.size() < FSmartSearch->MinSearchLength()) {
            if (t.isEmpty() && NombreLignes() > 0) {
                // The deselection is queued, so it runs once the lines are gone. The code -2 makes
                // it go through even though no row is current by then, and the edit forgets its
                // selected object. A text that is merely too short keeps its lines.
                PosterSelection(1, -2);
                ViderLignes();
            }
            HideList();
            return;
        }
        FTexteRecherche = t;
        ChercherResultats(FSources, t, FSmartSearch->SearchDepth(), FSmartSearch->MaxResults(), FResults);
        if (FSmartSearch->FillDropDownList) {
            FListBox->setUpdatesEnabled(false);
            ViderLignes();
            const int32_t max = FSmartSearch->MaxResults();
            bool sansLigneExacte = true;
            for (const TResultInfo& r : FResults) {
                // Lines are added in the order of the results with none skipped, because
                // PlagesSurlignees takes the mask of line i from FResults[i]. The ranking may
                // return more than the maximum, so the limit is applied here.
                if (NombreLignes() < max) AjouterLigne(r.FString, r.FObject);
                if (r.FString == FTexteRecherche) sansLigneExacte = false;
                if (NombreLignes() >= max && !sansLigneExacte) break;
            }
            FListBox->setUpdatesEnabled(true);
            // the add-entry line is offered only with its switch on, which nothing turns on
        }
    }
    if (FSmartSearch->AcceptDropDown()) {
        if (NombreLignes() == 0) HideList();
        else ShowList();
    }
}

void TVWListBoxForm::ShowList()
{
    FPreview->hide();
    FListBox->setToolTip(QString());
    FListBox->SurvolInstalle = FSmartSearch->ShowHint || FPreviewControl != nullptr;
    PositionList();
    show();
    // With AutoComplete no line is preselected, so Enter keeps the typed text. Otherwise the line
    // equal to the text without regard to case is chosen, or the first: with lines "Aisne" and
    // "Marne", the text "marne" selects row 1.
    if (FSmartSearch->AutoComplete()) {
        PosterSelection(1, -1);
    } else {
        int32_t index = 0;
        const QString texte = FSmartSearch->text();
        for (int32_t i = 0; i < NombreLignes(); ++i)
            if (TexteLigne(i).compare(texte, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
        PosterSelection(1, index);
    }
}

void TVWListBoxForm::HideList()
{
    // Hidden before the focus is moved: the focus change this causes then finds the list closed
    // and does not close it a second time.
    hide();
    FPreview->hide();
    // back to the edit, unless another control took the focus (which closed the list)
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == FSmartSearch || isAncestorOf(focus)) FocusControleSiPossible(FSmartSearch);
    if (FSmartSearch->AutoComplete()) PosterSelection(1, -1);
}

// Gives the width in pixels of the widest line while shaping few of them: the first 64 are
// measured, the others estimated, and only the best estimates checked by a real measurement.
int32_t TVWListBoxForm::LargeurLignePlusLongue(const QFont& APolice) const
{
    const QFontMetrics metriques(APolice);
    const int32_t nombre = NombreLignes();
    int32_t largeur = 0;
    // The first lines, those shown when the list opens, are always measured.
    constexpr int32_t Mesurees = 64;
    for (int32_t i = 0; i < std::min(nombre, Mesurees); ++i)
        largeur = std::max(largeur, metriques.horizontalAdvance(TexteLigne(i)));
    if (nombre <= Mesurees) return largeur;
    // Shaping each of thousands of lines is long. A line's width is the advances of its
    // characters plus the kerning of each pair of neighbours, both measured once (in 1/64 px):
    // only the lines whose estimate comes near the widest are shaped, one per estimate (two lines
    // of one estimate differ only by shaping beyond neighbouring pairs).
    constexpr char16_t Table = 0x250;
    // Marks a pair not yet measured. The clamp further down starts one above it, so a measured
    // kerning can never be taken for this mark.
    constexpr int16_t Inconnue = INT16_MIN;
    const QFontMetricsF fines(APolice);
    // Whole 64ths of a pixel make the sums exact and comparable for equality: 7.5 px is 480.
    const auto en64 = [&fines](const QString& ATexte) { return int32_t(std::lround(fines.horizontalAdvance(ATexte) * 64)); };
    std::vector<int32_t> avances(Table, -1);
    // The pairs of ASCII characters (most lines' only ones) in a small table, the others by pair.
    constexpr char16_t Ascii = 0x80;
    std::vector<int16_t> pairesAscii(size_t(Ascii) * Ascii, Inconnue);
    QHash<uint32_t, int16_t> autresPaires;
    // The reference may point into the hash, where a later insertion can move it: use it before
    // asking for another pair. The first character fills the high 16 bits of the key, so "AB" and
    // "BA" stay distinct.
    const auto paire = [&](char16_t A, char16_t B) -> int16_t& {
        if (A < Ascii && B < Ascii) return pairesAscii[size_t(A) * Ascii + B];
        const uint32_t cle = (uint32_t(A) << 16) | B;
        auto it = autresPaires.find(cle);
        if (it == autresPaires.end()) it = autresPaires.insert(cle, Inconnue);
        return it.value();
    };
    // Measured at the first use of each character. The table starts at -1, so a negative width is
    // raised to 0 to count as measured. The character must be below Table, which the loop checks
    // first.
    const auto avance = [&](char16_t C) {
        int32_t& a = avances[C];
        if (a < 0) a = std::max(0, en64(QString(QChar(C))));
        return a;
    };
    // A value of -1 stands for a line that was already measured, and the selection of candidates
    // passes over it.
    std::vector<int64_t> estimations(size_t(nombre), -1);
    for (int32_t i = Mesurees; i < nombre; ++i) {
        const QString texte = TexteLigne(i);
        int64_t e = 0;
        char16_t avant = 0;
        bool premier = true, connue = true;
        for (const QChar q : texte) {
            const char16_t c = q.unicode();
            if (c >= Table) {
                connue = false;
                break;
            }
            e += avance(c);
            if (!premier) {
                int16_t& p = paire(avant, c);
                // Kerning is the width of the pair less its two advances. If "AV" measures 1120
                // and each letter 576, it is 1120 - 1152 = -32, half a pixel closer.
                if (p == Inconnue)
                    p = int16_t(std::clamp(en64(QString(QChar(avant)) + QChar(c)) - avance(avant) - avance(c),
                                           int32_t(INT16_MIN) + 1, int32_t(INT16_MAX)));
                e += p;
            }
            avant = c;
            premier = false;
        }
        if (!connue) {
            // Beyond the table (other scripts): measured.
            largeur = std::max(largeur, metriques.horizontalAdvance(texte));
            continue;
        }
        estimations[size_t(i)] = e;
    }
    // The rounding of a measured width and of the estimates stays well within this margin.
    constexpr int64_t Marge = 2 * 64;
    // One line per estimate near the widest, from the widest down.
    std::vector<std::pair<int64_t, int32_t>> candidates;
    for (int32_t i = Mesurees; i < nombre; ++i) {
        const int64_t e = estimations[size_t(i)];
        // With a widest line of 200 px (12800), an estimate of 12700 is kept, since 12828 reaches
        // it, while 12600 stops at 12728 and is dropped.
        if (e >= 0 && e + Marge >= int64_t(largeur) * 64) candidates.emplace_back(e, i);
    }
    // Descending estimates put equal ones side by side, where the first stands for all, and let
    // the loop stop early: the width only grows, so once one estimate falls short the rest do too.
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& A, const auto& B) { return A.first != B.first ? A.first > B.first : A.second < B.second; });
    for (size_t k = 0; k < candidates.size(); ++k) {
        const auto [e, i] = candidates[k];
        if (k > 0 && candidates[k - 1].first == e) continue;
        if (e + Marge < int64_t(largeur) * 64) break;
        largeur = std::max(largeur, metriques.horizontalAdvance(TexteLigne(i)));
    }
    return largeur;
}

// Puts the window under the edit, or above it when it does not fit below, within the edit's
// screen, and makes it visible. It runs again at each selected line, so it must stay cheap when
// nothing moved.
void TVWListBoxForm::PositionList()
{
    const int32_t h = ScaleSelonDPI(FSmartSearch->DropDownItemHeight());
    const QPoint O = FSmartSearch->mapToGlobal(QPoint(0, 0));
    QScreen* ecran = QGuiApplication::screenAt(FSmartSearch->mapToGlobal(FSmartSearch->rect().center()));
    if (!ecran) ecran = FSmartSearch->screen();
    // Without a known screen, a very large rectangle stands in, so the limits below hardly ever
    // apply.
    const QRect m = ecran ? ecran->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    const int32_t mHaut = m.y(), mBas = m.y() + m.height(), mDroite = m.x() + m.width();
    int32_t haut = O.y() + FSmartSearch->height() - 1;
    int32_t gauche = O.x() - 2;
    int32_t hauteur = NombreLignes() * h + ScaleSelonDPI(2);
    int32_t largeur = FSmartSearch->width();
    if (FSmartSearch->AutosizeListWidth())
        largeur = std::max(largeur, LargeurLignePlusLongue(FListBox->font()) + 2 * ScaleSelonDPI(2));
    // The count can pass MaxResults at sdCustom, where all sources become lines. The vertical bar
    // then gets its own width instead of covering the ends of the texts.
    if (NombreLignes() > FSmartSearch->MaxResults())
        largeur += FListBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FListBox);
    // Capped to the larger of the spaces above and below, so the list fits on at least one side.
    // On a screen 1080 high, with an edit 25 high at 900, a list of 300 would end at 924 + 300 =
    // 1224; it goes above, from 600 to 900.
    hauteur = std::min(hauteur, std::max(O.y() - mHaut, mBas - haut));
    if (haut + hauteur > mBas) haut = O.y() - hauteur;
    if (gauche + largeur > mDroite) gauche = mDroite - largeur;
    const QRect nouveau(gauche, haut, largeur, hauteur);
    if (geometry() != nouveau) setGeometry(nouveau);
    FListBox->setGeometry(rect());
    setVisible(true);
}

// Queued so that the selection, and the handlers it calls, run after the current event has
// finished. The call is dropped if the window is destroyed first. ALigne is a row, -1 for no line,
// or -2 when the text was emptied.
void TVWListBoxForm::PosterSelection(int32_t AClavier, int32_t ALigne)
{
    QMetaObject::invokeMethod(this, [this, AClavier, ALigne] { Selectionner(AClavier, ALigne); }, Qt::QueuedConnection);
}

void TVWListBoxForm::Selectionner(int32_t AClavier, int32_t ALigne)
{
    // Selecting the current row again does nothing, so the handlers are not called twice for one
    // line.
    if (ALigne == FListBox->currentRow() && ALigne != -2) return;
    if (ALigne == -2) {
        FListBox->setCurrentRow(-1);
        FListBox->clearSelection();
    } else {
        FListBox->setCurrentRow(ALigne);
    }
    FSmartSearch->SelectionDeplacee(AClavier, ALigne);
}

// Returns inclusive (first, last) ranges in the line as displayed. Ranked lines use the mask the
// search computed; other lines have the words of the last searched text looked up again.
QList<QPair<int32_t, int32_t>> TVWListBoxForm::PlagesSurlignees(int32_t AIndex) const
{
    // the marks are made on the normalised line, the highlight goes on the line as written
    const QString source = TexteLigne(AIndex);
    std::vector<bool> marques;
    if (AIndex >= 0 && AIndex < FResults.size() && FSmartSearch->SearchDepth() != TypeSearchDepth::sdCustom) {
        const TypeListe<int32_t>& m = FResults[AIndex].FWordMask;
        marques.resize(size_t(m.Count()));
        for (int32_t k = 0; k < m.Count(); ++k) marques[size_t(k)] = m[k] == 1;
        return PlagesDansSource(source, marques);
    }
    const QString ligne = NormaliserSmartSearch(source);
    marques.assign(size_t(ligne.size()), false);
    for (const QString& mot : MotsDelimites(NormaliserSmartSearch(FTexteRecherche))) {
        if (mot.isEmpty()) continue;
        // Advancing by one character finds overlapping places too: "ANA" in "BANANA" is found at 1
        // and 3 and marks 1 to 5.
        for (qsizetype p = ligne.indexOf(mot); p >= 0; p = ligne.indexOf(mot, p + 1))
            std::fill(marques.begin() + p, marques.begin() + p + mot.size(), true);
    }
    return PlagesDansSource(source, marques);
}

// ---- The edit ------------------------------------------------------------------------------

TVWSmartSearch::TVWSmartSearch(QWidget* AOwner) : TVWEdit(AOwner)
{
    FDropDown = new TVWListBoxForm(this);
    FDropDown->hide();
    SetShowResetButton(true);
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

TVWSmartSearch::~TVWSmartSearch()
{
    Destroying();
    // first: its handlers reach the edit
    delete FDropDown;
    // DroppedDown tests this pointer, so it answers false during the rest of the destruction.
    FDropDown = nullptr;
}

TListeSources TVWSmartSearch::GetItems()
{
    // The caller may replace a string without changing the count, which the search would not
    // notice; emptying the copy forces it to be rebuilt. Each access therefore costs a full
    // normalisation at the next ranked search.
    FDropDown->Sources().Normalisees.clear();
    return TListeSources(FDropDown->Sources());
}

void TVWSmartSearch::SetAutosizeListWidth(bool AValeur)
{
    FAutosizeListWidth = AValeur;
    if (!AValeur) FAjoutPossible = false;
}

void TVWSmartSearch::SetShowResetButton(bool AValeur)
{
    FShowResetButton = AValeur;
    if (AValeur) SetGlypheBouton(QString(QChar(0xE98A)), clNone);
    else EffacerGlypheBouton();
}

void TVWSmartSearch::SetAlwaysShowButton(bool AValeur)
{
    FAlwaysShowButton = AValeur;
    if (AValeur) SetGlypheBouton(QString(QChar(0xE98A)), clNone);
    else EffacerGlypheBouton();
}

bool TVWSmartSearch::BoutonVisible() const
{
    return FShowResetButton && (FAlwaysShowButton || !text().isEmpty());
}

// Qt emits textChanged inside setText, while the flag is set, so Change returns without posting a
// search or calling OnChange. The previous flag value comes back on leaving, nested calls
// included.
void TVWSmartSearch::SetTextSansRecherche(const QString& AText)
{
    const QScopedValueRollback<bool> d(FEnChangement, true);
    setText(AText);
}

bool TVWSmartSearch::DroppedDown() const
{
    return FDropDown && FDropDown->isVisible();
}

void TVWSmartSearch::BeginUpdate() { GetItems().BeginUpdate(); }
void TVWSmartSearch::Clear() { GetItems().Clear(); }
void TVWSmartSearch::EndUpdate() { GetItems().EndUpdate(); }
void TVWSmartSearch::AddItem(const QString& AText, TObject* AObject) { GetItems().AddObject(AText, AObject); }

void TVWSmartSearch::StartSearch()
{
    // Several changes within one event each post a search, and each reads the text as it stands
    // when it runs, not as it was when posted.
    QMetaObject::invokeMethod(this, [this] { RechercheDifferee(); }, Qt::QueuedConnection);
    update();   // the reset button follows the text
}

void TVWSmartSearch::Change()
{
    if (FEnChangement) return;
    StartSearch();
    if (OnChange) OnChange(this);
}

void TVWSmartSearch::RechercheDifferee()
{
    // Going from one blank text to another needs no search, except with AutoComplete.
    if (FDernierTexte.trimmed().isEmpty() && text().trimmed().isEmpty() && !FAutoComplete) return;
    const int pos = cursorPosition();
    FDernierTexte = text();
    // Called before the search, so items added by the handler are searched. The text is read again
    // afterwards, so a change made by the handler counts too.
    if (OnUpdateValueNeeded) OnUpdateValueNeeded(this, text());
    FDropDown->Search(text());
    setCursorPosition(pos);
    if (OnSearchDone) OnSearchDone(this, text(), FDropDown->Results());
}

// Reacts to a line that has become current. Only AutoComplete validates on each move, and only
// when AValider is 1; otherwise the choice waits for the list to close. The code -2 validates in
// both modes, which clears the stored selection.
void TVWSmartSearch::SelectionDeplacee(int32_t AValider, int32_t ALigne)
{
    if (ALigne >= 0) {
        FDropDown->PositionList();
        if (FAutoComplete && AValider == 1) ValidateSelection();
    } else if (ALigne == -1) {
        if (FAutoComplete && AValider == 1) ValidateSelection();
    } else if (ALigne == -2) {
        if (OnDropDownChange) {
            int32_t hauteur = 0;
            OnDropDownChange(this, QString(), nullptr, nullptr, hauteur);
        }
        ValidateSelection();
    }
}

void TVWSmartSearch::ValidateSelection()
{
    const int32_t ligne = FDropDown->ListBox()->currentRow();
    // With no valid row the stored selection is cleared, yet OnItemSelected is still called:
    // handlers must expect a null object.
    if (ligne < 0 || ligne >= FDropDown->NombreLignes()) {
        FSelectedText.clear();
        FSelectedObject = nullptr;
    } else {
        // The line replaces the typed text without starting a search, which would open the list
        // again. With AutoComplete the typed text stays and only the object comes from the line.
        if (!FAutoComplete) SetTextSansRecherche(FDropDown->TexteLigne(ligne));
        FSelectedText = text();
        FSelectedObject = FDropDown->ObjetLigne(ligne);
    }
    setCursorPosition(int(text().size()));
    deselect();
    if (OnItemSelected) OnItemSelected(this);
}

void TVWSmartSearch::ValidationDropDown()
{
    if (FAutoComplete) {
        // HideList has just posted a deselection. Emptying the lines leaves no current row, so
        // that call stops early in Selectionner instead of clearing the selection already
        // validated.
        FDropDown->ViderLignes();
        // This setText is not muted: the added space starts a new search, ready for the next word.
        if (!text().isEmpty()) setText(text() + u' ');
        setCursorPosition(int(text().size()));
        return;
    }
    ValidateSelection();
}

// Does nothing on a closed list, so the several events that can close it may follow one another.
// Hiding keeps the lines and the current row, which the validation then reads.
void TVWSmartSearch::CloseDropDown(bool AValidate)
{
    if (!DroppedDown()) return;
    FDropDown->HideList();
    FDropDown->SetMouseDown(false);
    if (AValidate) ValidationDropDown();
}

void TVWSmartSearch::DoButtonDown()
{
    if (!TexteIndicatif().isEmpty()) setCursorPosition(0);
    setText(QString());
    // The search posted by setText now finds both texts blank and returns early unless
    // AutoComplete is on. That is why the results are emptied and OnSearchDone called here.
    FDernierTexte.clear();
    if (OnSearchDone) {
        FDropDown->Results().clear();
        FDropDown->ViderLignes();
        OnSearchDone(this, QString(), FDropDown->Results());
    }
}

void TVWSmartSearch::keyPressEvent(QKeyEvent* AEvent)
{
    TListBoxSmartSearch* liste = FDropDown->ListBox();
    const int32_t n = FDropDown->NombreLignes();
    switch (AEvent->key()) {
    case Qt::Key_Return:
    // Enter is consumed even when the list is closed, so it reaches neither OnKeyDown nor the
    // parent widget.
    case Qt::Key_Enter:
        AEvent->accept();
        if (DroppedDown()) CloseDropDown(true);
        return;
    case Qt::Key_Escape:
        if (DroppedDown()) {
            AEvent->accept();
            setCursorPosition(int(text().size()));
            CloseDropDown(false);
            return;
        }
        // With the list closed, Escape goes on to OnKeyDown and the base class.
        break;
    case Qt::Key_PageUp:
        AEvent->accept();
        if (DroppedDown() && n > 0) FDropDown->PosterSelection(1, std::max(liste->currentRow() - FMaxResults, 0));
        return;
    case Qt::Key_PageDown:
        AEvent->accept();
        // Moves by MaxResults lines and stops at the last: from row 15 of 20 with 8 results,
        // min(23, 19) gives 19.
        if (DroppedDown() && n > 0) FDropDown->PosterSelection(1, std::min(liste->currentRow() + FMaxResults, n - 1));
        return;
    case Qt::Key_Up:
        AEvent->accept();
        if (DroppedDown()) {
            // Up from the first line, or with no line selected, leaves the list without
            // validating.
            if (liste->currentRow() < 1) CloseDropDown(false);
            else FDropDown->PosterSelection(1, std::max(liste->currentRow() - 1, 0));
        }
        return;
    case Qt::Key_Down:
        if (!FAcceptDropDown) break;
        AEvent->accept();
        if (DroppedDown()) FDropDown->PosterSelection(1, std::min(liste->currentRow() + 1, n - 1));
        else if (n > 0) FDropDown->ShowList();
        return;
    default:
        break;
    }
    if (OnKeyDown) {
        int32_t touche = AEvent->key();
        OnKeyDown(this, touche, AEvent->modifiers());
        // A handler consumes the key by setting its code to 0; otherwise the edit handles it as
        // usual.
        if (touche == 0) {
            AEvent->accept();
            return;
        }
    }
    TVWEdit::keyPressEvent(AEvent);
}

void TVWSmartSearch::focusOutEvent(QFocusEvent* AEvent)
{
    TVWEdit::focusOutEvent(AEvent);
    // Deferred so that the new focus and a press on the list are known when FocusPerdu decides
    // whether to close.
    QMetaObject::invokeMethod(this, [this] { FocusPerdu(); }, Qt::QueuedConnection);
}

void TVWSmartSearch::FocusPerdu()
{
    if (!FDropDown->hasFocus() && !FDropDown->ListBox()->hasFocus() && !FDropDown->MouseDown()) CloseDropDown(false);
}

void TVWSmartSearch::contextMenuEvent(QContextMenuEvent* AEvent)
{
    // Accepted without calling the base class, so the standard context menu of the line edit does
    // not open.
    AEvent->accept();
}
