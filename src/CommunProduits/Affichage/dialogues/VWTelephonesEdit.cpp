/*
 * Edits up to four telephones, one line per kind, with a country code, a number and, on the mobile
 * line, an SMS check box. FTelephones and FAccepteSMS hold the control's values, and the lines
 * work on copies. What the user types goes up through the line's callbacks into those fields and
 * then to the host's callbacks. What the program sets goes down later: the setters store the value
 * and request a layout, and Disposer passes it to the lines. In a line, FMiseAJour keeps its own
 * writes to the inputs from being taken for typing.
 */
#include "CommunProduits/Affichage/dialogues/VWTelephonesEdit.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/ResourceString.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QShowEvent>

VW_RESOURCESTRING(STelephones, "Téléphones");
VW_RESOURCESTRING(SSMS, "SMS");

namespace {

constexpr int32_t HauteurLigne = 20;   // a standard input's height at 96 DPI

// Indexed by the numeric value of the kind, so the order must follow TypeGenreTelephone.
constexpr char16_t GlyphesGenres[4] = {0xF015, 0xF10B, 0xF0B1, 0xE936};

bool GenreValide(TypeGenreTelephone AGenre)
{
    // The cast is unsigned, so a negative value becomes a large one (-1 gives 255) and a single
    // comparison is enough.
    return uint8_t(AGenre) <= uint8_t(TypeGenreTelephone::TGTFax);
}

} // namespace

// ---- one line -------------------------------------------------------------------------------

TPanelTelephoneEdition::TPanelTelephoneEdition(TVWTelephonesEdit* AOwner, TypeGenreTelephone AGenre)
    : TVWCustomSkinPanel(AOwner), FGenre(AGenre)
{
    SetGestionActivation(true);
    QFont gras = font();
    gras.setBold(true);
    // Sends a FontChange while the inputs do not exist yet, which is why changeEvent tests
    // FEditNumero.
    setFont(gras);
    setFixedHeight(ScaleSelonDPI(HauteurLigne));
    FEditIndicatif = new TVWEditMask(this);
    FEditIndicatif->SetEditMask(QString::fromUtf16(MasqueIndicatifTelephone));
    FEditNumero = new TVWEditMask(this);
    FEditNumero->SetEditMask(QString::fromUtf16(MasqueNumeroTelephone));
    FCheckSMS = new TVWCheckBox(this);
    FCheckSMS->SetCaption(LoadResString(SSMS));
    FCheckSMS->SetAutoSize(true);
    FCheckSMS->SetWordWrap(false);
    setTabOrder(FEditIndicatif, FEditNumero);
    setTabOrder(FEditNumero, FCheckSMS);
    // A typed number refreshes the line because the SMS box depends on whether the number is
    // empty. FNumero already equals the input's text by then, so Rafraichir does not rewrite it
    // under the caret.
    QObject::connect(FEditNumero, &QLineEdit::textChanged, this, [this] {
        if (FMiseAJour) return;
        FNumero = FEditNumero->Texte();
        Rafraichir();
        if (OnNumeroChange) OnNumeroChange(this);
    });
    // The country code has no effect on the SMS box, so no refresh is needed.
    QObject::connect(FEditIndicatif, &QLineEdit::textChanged, this, [this] {
        if (FMiseAJour) return;
        FIndicatif = FEditIndicatif->Texte();
        if (OnIndicatifChange) OnIndicatifChange(this);
    });
    FCheckSMS->OnClick = Methode<&TPanelTelephoneEdition::CheckSMSClick>(this);
    CalculerTailles();
    Rafraichir();
}

void TPanelTelephoneEdition::CheckSMSClick(QObject*)
{
    if (FMiseAJour) return;
    FAccepteSMS = FCheckSMS->EstCoche();
    if (OnAccepteSMSChange) OnAccepteSMSChange(this);
}

void TPanelTelephoneEdition::SetGestionSMS(bool AValeur)
{
    FGestionSMS = AValeur;
    Rafraichir();
}

void TPanelTelephoneEdition::SetAccepteSMS(bool AValeur)
{
    FAccepteSMS = AValeur;
    Rafraichir();
}

// Brings the inputs in line with the fields. FMiseAJour is up meanwhile, so the textChanged
// signals raised here neither write the fields back nor notify the owner.
void TPanelTelephoneEdition::Rafraichir()
{
    FMiseAJour = true;
    if (FEditNumero->Texte() != FNumero) FEditNumero->SetTexte(FNumero);
    if (FEditIndicatif->Texte() != FIndicatif) FEditIndicatif->SetTexte(FIndicatif);
    const bool visible = FGestionSMS && FGenre == TypeGenreTelephone::TGTMobile;
    FCheckSMS->setVisible(visible);
    if (visible) {
        FCheckSMS->setEnabled(!FNumero.isEmpty());
        // FAccepteSMS itself is not changed. If it is true and the number is erased, the box shows
        // unchecked and disabled; once a number is typed again, the check comes back.
        FCheckSMS->SetEtatSansClick(FCheckSMS->isEnabled() && FAccepteSMS);
        FCheckSMS->SetAutoSize(true);
    } else {
        // Autosizing goes off first so that it cannot undo the width of 0.
        FCheckSMS->SetAutoSize(false);
        FCheckSMS->resize(0, FCheckSMS->height());
        FCheckSMS->SetEtatSansClick(false);
    }
    FMiseAJour = false;
    PlacerControles();
}

// Widths come from the font: five underscores for the code, six groups of two dashes and a space
// for the number. If a group measures 18 pixels at 96 DPI, the number takes 6 × 18 + 4 = 112.
void TPanelTelephoneEdition::CalculerTailles()
{
    const QFontMetrics m(font());
    FEditIndicatif->resize(m.horizontalAdvance(QStringLiteral("_____")) + ScaleSelonDPI(4), height());
    FEditNumero->resize(6 * m.horizontalAdvance(QStringLiteral("\u2013\u2013 ")) + ScaleSelonDPI(4), height());
    PlacerControles();
}

void TPanelTelephoneEdition::PlacerControles()
{
    // aligned left in order; the glyph takes the strip before the country code
    int32_t x = ScaleSelonDPI(HauteurLigne) + 3;
    // At 96 DPI the code starts at 20 + 3 = 23; if it is 40 wide, the number starts at 23 + 40 + 3
    // = 66.
    FEditIndicatif->setGeometry(x, 0, FEditIndicatif->width(), height());
    x += FEditIndicatif->width() + 3;
    FEditNumero->setGeometry(x, 0, FEditNumero->width(), height());
    x += FEditNumero->width() + 3;
    FCheckSMS->move(x, (height() - FCheckSMS->height()) / 2);
}

// Measures again before answering, so the result follows the current font. QRect::right() is the
// last pixel inside, hence the + 1.
int32_t TPanelTelephoneEdition::LargeurUtile()
{
    CalculerTailles();
    int32_t l = FEditNumero->geometry().right() + 1;
    // isVisibleTo ignores whether the parents are shown, so the width is also right before the
    // first showing.
    if (FCheckSMS->isVisibleTo(this)) l += FCheckSMS->width();
    return l;
}

void TPanelTelephoneEdition::changeEvent(QEvent* AEvent)
{
    TVWCustomSkinPanel::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange && FEditNumero) CalculerTailles();
}

void TPanelTelephoneEdition::paintEvent(QPaintEvent* AEvent)
{
    TVWCustomSkinPanel::paintEvent(AEvent);
    QPainter p(this);
    TPainterCanvas canvas(p, Rect(0, 0, width(), height()));
    const int32_t marge = ScaleSelonDPI(2);
    const QColor texte = palette().color(QPalette::WindowText);
    // Taken from the palette at each paint, so the glyph follows a change of text colour.
    canvas.Font.Color = RGB(uint8_t(texte.red()), uint8_t(texte.green()), uint8_t(texte.blue()));
    TracerGlyphe(canvas, Rect(0, marge, FEditIndicatif->x(), height() - marge), QString(QChar(GlyphesGenres[size_t(FGenre)])),
                 TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, 0, QString(), clNone,
                 TypeFondSuperposition::fdsRectangle, TVerticalAlignment::taAlignTop, clNone, clNone, false);
}

// ---- the control ----------------------------------------------------------------------------

TVWTelephonesEdit::TVWTelephonesEdit(QWidget* AOwner) : TVWCustomSkinPanel(AOwner)
{
    SetGestionActivation(true);
    FTitre = new TVWLabel(this);
    FTitre->SetCaption(LoadResString(STelephones));
    FTitre->SetAutoSize(true);
    FTitre->move(0, 0);
    for (uint8_t g = 0; g < 4; ++g) {
        auto* l = new TPanelTelephoneEdition(this, TypeGenreTelephone(g));
        l->SetNumero(FTelephones[g].GetNumero());
        l->SetIndicatif(FTelephones[g].GetIndicatif());
        // The callbacks are set after the number and code are filled in, so that filling does not
        // report a change.
        l->OnNumeroChange = [this](TPanelTelephoneEdition* L) { LigneNumeroChange(L); };
        l->OnIndicatifChange = [this](TPanelTelephoneEdition* L) { LigneIndicatifChange(L); };
        if (l->Genre() == TypeGenreTelephone::TGTMobile) {
            l->OnAccepteSMSChange = [this](TPanelTelephoneEdition* L) { LigneAccepteSMSChange(L); };
            l->SetGestionSMS(FGestionSMS);
            l->SetAccepteSMS(FAccepteSMS);
        }
        FLignes[g] = l;
    }
    FTitre->raise();
}

// The title and the lines are Qt children of the control, which deletes them.
TVWTelephonesEdit::~TVWTelephonesEdit() = default;

QString TVWTelephonesEdit::GetNumero(TypeGenreTelephone AGenre) const
{
    return GenreValide(AGenre) ? FTelephones[size_t(AGenre)].GetNumero() : QString();
}

QString TVWTelephonesEdit::GetIndicatif(TypeGenreTelephone AGenre) const
{
    return GenreValide(AGenre) ? FTelephones[size_t(AGenre)].GetIndicatif() : QString();
}

// The change is tried on a copy, then compared as TypeTelephone gives it back rather than as
// AValeur came in. A value that reads back the same requests no layout.
void TVWTelephonesEdit::SetNumero(TypeGenreTelephone AGenre, const QString& AValeur)
{
    if (!GenreValide(AGenre)) return;
    TypeTelephone t = FTelephones[size_t(AGenre)];
    t.SetNumero(AValeur);
    if (t.GetNumero() == FTelephones[size_t(AGenre)].GetNumero()) return;
    FTelephones[size_t(AGenre)] = t;
    DemanderDisposition();
}

void TVWTelephonesEdit::SetIndicatif(TypeGenreTelephone AGenre, const QString& AValeur)
{
    if (!GenreValide(AGenre)) return;
    TypeTelephone t = FTelephones[size_t(AGenre)];
    t.SetIndicatif(AValeur);
    if (t.GetIndicatif() == FTelephones[size_t(AGenre)].GetIndicatif()) return;
    FTelephones[size_t(AGenre)] = t;
    DemanderDisposition();
}

void TVWTelephonesEdit::Vider()
{
    // Clears the numbers and codes of the four kinds; FAccepteSMS keeps its value.
    FTelephones.fill(TypeTelephone{});
    DemanderDisposition();
}

void TVWTelephonesEdit::SetGenreTelephones(TypeGenresTelephones AValeur)
{
    if (AValeur == FGenreTelephones) return;
    FGenreTelephones = AValeur;
    DemanderDisposition();
}

void TVWTelephonesEdit::SetGestionSMS(bool AValeur)
{
    if (AValeur == FGestionSMS) return;
    FGestionSMS = AValeur;
    DemanderDisposition();
}

// Marks the layout as due instead of doing it at once. Several setters in a row queue several
// calls, but the first one clears the mark and the others merely size the control again. While
// hidden, nothing is queued and showEvent takes over.
void TVWTelephonesEdit::DemanderDisposition()
{
    FDispositionDemandee = true;
    if (isVisible()) {
        update();
        // the lines may cover the whole control, which then gets no paint of its own
        QMetaObject::invokeMethod(this, [this] { AppliquerDisposition(); }, Qt::QueuedConnection);
    }
}

void TVWTelephonesEdit::showEvent(QShowEvent* AEvent)
{
    TVWCustomSkinPanel::showEvent(AEvent);
    if (FDispositionDemandee) QMetaObject::invokeMethod(this, [this] { AppliquerDisposition(); }, Qt::QueuedConnection);
}

void TVWTelephonesEdit::Disposer()
{
    // Moving and filling the lines could lead back here, and the flag stops such a nested call.
    if (FEnDisposition) return;
    FEnDisposition = true;
    // With a title 16 high and lines of 20, the visible lines start at 16, 37 and 58.
    int32_t haut = FTitre->geometry().bottom() + 1;
    for (TPanelTelephoneEdition* l : FLignes) {
        const size_t g = size_t(l->Genre());
        // The values are passed before visibility is looked at, so a hidden line is up to date
        // when its kind comes back.
        l->SetNumero(FTelephones[g].GetNumero());
        l->SetIndicatif(FTelephones[g].GetIndicatif());
        l->SetGestionSMS(FGestionSMS && l->Genre() == TypeGenreTelephone::TGTMobile);
        l->SetAccepteSMS(FAccepteSMS);
        if (FGenreTelephones.Contient(l->Genre())) {
            l->setGeometry(0, haut, width(), l->height());
            l->show();
            haut += l->height() + 1;   // its bottom margin
        } else {
            l->hide();
        }
    }
    FEnDisposition = false;
}

void TVWTelephonesEdit::paintEvent(QPaintEvent* AEvent)
{
    TVWCustomSkinPanel::paintEvent(AEvent);
    // Whichever comes first, this paint or the queued call, carries out the layout that is due.
    AppliquerDisposition();
}

void TVWTelephonesEdit::AppliquerDisposition()
{
    if (FDispositionDemandee) {
        // Lowered before Disposer runs, so a request made during the layout stays pending instead
        // of being lost.
        FDispositionDemandee = false;
        Disposer();
    }
    // A title of 16 and two visible lines of 20 give 16 + 21 + 21 = 58.
    int32_t hauteur = FTitre->height();
    int32_t largeur = 0;
    bool aucune = true;
    for (TPanelTelephoneEdition* l : FLignes) {
        if (!FGenreTelephones.Contient(l->Genre())) continue;
        hauteur += l->height() + 1;
        largeur = std::max(largeur, l->LargeurUtile());
        aucune = false;
    }
    if (aucune) largeur = FTitre->width();
    // An aligned control sets only the dimension its alignment leaves free: the height at top or
    // bottom, the width at left or right. Other alignments keep their size.
    switch (FAlign) {
    case TAlign::alNone: resize(largeur, hauteur); break;
    case TAlign::alTop:
    case TAlign::alBottom: resize(width(), hauteur); break;
    case TAlign::alLeft:
    case TAlign::alRight: resize(largeur, height()); break;
    default: break;
    }
    // Disposer used the width from before the resize, so the visible lines are fitted to the new
    // one here.
    for (TPanelTelephoneEdition* l : FLignes)
        if (l->isVisibleTo(this) && l->width() != width()) l->resize(width(), l->height());
}

// Stored before the host is told, so a handler that calls GetNumero finds the new number. No
// layout is requested, as the line already shows the text.
void TVWTelephonesEdit::LigneNumeroChange(TPanelTelephoneEdition* ALigne)
{
    FTelephones[size_t(ALigne->Genre())].SetNumero(ALigne->GetNumero());
    if (NumeroDuGenreChanged) NumeroDuGenreChanged(ALigne->Genre(), ALigne->GetNumero());
}

void TVWTelephonesEdit::LigneIndicatifChange(TPanelTelephoneEdition* ALigne)
{
    FTelephones[size_t(ALigne->Genre())].SetIndicatif(ALigne->GetIndicatif());
    if (IndicatifDuGenreChanged) IndicatifDuGenreChanged(ALigne->Genre(), ALigne->GetIndicatif());
}

void TVWTelephonesEdit::LigneAccepteSMSChange(TPanelTelephoneEdition* ALigne)
{
    // One value for the whole control, since only the mobile line has this callback.
    FAccepteSMS = ALigne->GetAccepteSMS();
    if (AccepteSMSChanged) AccepteSMSChanged(FAccepteSMS);
}
