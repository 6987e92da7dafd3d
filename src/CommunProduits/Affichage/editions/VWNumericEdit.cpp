/*
 * Holds a number or a duration as both text and value: FValeur is the value, NaN when there is
 * none, and FRegles parses, shapes and formats. Typed text arrives through textChanged in Change,
 * which shapes it and updates FValeur. Values set by code, by the step keys or by the wheel go
 * through AppliquerValeur, which clamps them and writes the text, and that text comes back through
 * Change. Durations are kept as hours.minutes, so 8.30 is 8 h 30, not eight and three tenths.
 * Leaving the field applies the value again, so limits not enforced while typing take effect then.
 */
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "core/Format.h"

#include <QImage>
#include <QKeyEvent>
#include <QWheelEvent>
#include <cmath>
#include <limits>

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The fraction keeps the sign of the value: -1.25 gives -0.25.
double Frac(double AValeur)
{
    return AValeur - std::trunc(AValeur);
}

// Sums of steps and fractions compared at the precision of the text, not of the binary value.
double Arrondi(double AValeur, int32_t ADecimales)
{
    // At 10 decimals, 0.1 + 0.2 comes back as 0.3 instead of a hair above it, so a comparison with
    // a limit is not upset.
    const double f = std::pow(10.0, ADecimales);
    return std::round(AValeur * f) / f;
}
} // namespace

TVWNumericEdit::TVWNumericEdit(QWidget* AOwner) : TVWCustomEdit(AOwner)
{
    // The separators must be known before the first value is formatted at the end of the
    // constructor.
    FRegles.SeparateurDecimal = SeparateurDecimalSaisie();
    FRegles.SeparateurHeure = SeparateurHeureSaisie();
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    AppliquerValeur(0, true);
}

// ---- Value -------------------------------------------------------------------------------------

double TVWNumericEdit::GetValue() const
{
    // A field without a value still answers with a number: 0 for a duration, the minimum
    // otherwise.
    if (std::isnan(FValeur)) return FRegles.EstDuree() ? 0 : FRegles.MinValue;
    if (FRegles.SansLimites()) return FValeur;
    // Change stores the typed value without clamping it, so FValeur may be out of range until the
    // focus leaves; the caller gets the clamped value meanwhile.
    return FRegles.Borner(FValeur);
}

void TVWNumericEdit::SetValueSansEvenement(double AValeur)
{
    const TNotifyEvent sauve = OnChange;
    OnChange = TNotifyEvent();
    // Puts the handler back on every way out, an exception included. A handler assigned to
    // OnChange while SetValue runs would be overwritten here.
    struct TRestaurer
    {
        TVWNumericEdit* E;
        TNotifyEvent N;
        ~TRestaurer() { E->OnChange = N; }
    } restaurer{this, sauve};
    SetValue(AValeur);
}

int32_t TVWNumericEdit::Hours() const
{
    if (!FRegles.EstDuree() || std::isnan(FValeur)) return 0;
    // Clamped before the cast, because converting a double outside the int32_t range is undefined.
    return int32_t(std::clamp(std::trunc(FValeur), -2147483648.0, 2147483647.0));
}

int32_t TVWNumericEdit::Minutes() const
{
    if (!FRegles.EstDuree() || std::isnan(FValeur)) return 0;
    // The binary fraction of 8.29 may lie a hair below 0.29; rounding gives 29 where a plain cast
    // could give 28.
    return int32_t(std::lround(Frac(FValeur) * 100));
}

void TVWNumericEdit::SetHours(int32_t AHeures)
{
    if (!FRegles.EstDuree()) return;
    // Only the hours change: 8.30 with 10 hours becomes 10.30.
    SetValue(AHeures + Frac(GetValue()));
}

void TVWNumericEdit::SetMinutes(int32_t AMinutes)
{
    if (!FRegles.EstDuree()) return;
    // Minutes need two decimals; with fewer, the fraction could not hold a value such as 0.45.
    FRegles.Decimal = 2;
    // Minutes are capped, not carried into the hours: 75 on 8.30 gives 8.59.
    SetValue(std::trunc(GetValue()) + std::clamp(AMinutes, 0, 59) / 100.0);
}

void TVWNumericEdit::AppliquerReglages()
{
    // Brings the current value under the new rules first. The digit count must then be refreshed
    // before the width, because AjusterLargeur builds its sample from it.
    AppliquerValeur(FValeur, true);
    FRegles.NbChiffresMax = FRegles.CalculerNbChiffresMax();
    AjusterLargeur();
}

void TVWNumericEdit::SetMinValue(double AValeur)
{
    FRegles.MinValue = std::max(AValeur, -ValeurAbsolueMax);
    AppliquerReglages();
}

void TVWNumericEdit::SetMaxValue(double AValeur)
{
    FRegles.MaxValue = std::min(AValeur, ValeurAbsolueMax);
    AppliquerReglages();
}

void TVWNumericEdit::SetValueType(TypeValueType AType)
{
    // Set before the calls below, which already apply the value and measure the width for the new
    // type.
    FRegles.ValueType = AType;
    if (AType == TypeValueType::vtFloat)
        FRegles.CustomSeparator = QChar();
    else if (FRegles.EstDuree()) {
        SetCustomSeparator(SeparateurHeureSaisie());
        SetShowDigits(true);
        FRegles.Decimal = 2;
        // 23.59 is 23 h 59 in the hours.minutes form. The 0 given to vtHours means no maximum, so
        // it can count past a day.
        SetMaxValue(AType == TypeValueType::vtTime ? 23.59 : 0);
    }
    AppliquerReglages();
}

void TVWNumericEdit::SetDecimal(int32_t ADecimales)
{
    FRegles.Decimal = std::clamp(ADecimales, 0, 15);
    AppliquerReglages();
}

void TVWNumericEdit::SetShowDigits(bool AValeur)
{
    if (AValeur == FRegles.ShowDigits) return;
    FRegles.ShowDigits = AValeur;
    setText(FormaterValeur(FValeur));
}

void TVWNumericEdit::SetCustomSeparator(QChar AC)
{
    // A digit, a comma, a point, a semicolon or the decimal separator is ignored without a
    // message, and the previous separator stays. A digit, for one, could not be told from the
    // number itself.
    if (AC == QLatin1Char(',') || AC == QLatin1Char('.') || AC == QLatin1Char(';') ||
        (AC >= QLatin1Char('0') && AC <= QLatin1Char('9')) || AC == FRegles.SeparateurDecimal)
        return;
    FRegles.CustomSeparator = AC;
    setText(FormaterValeur(FValeur));
}

// The unit is not part of the text: it is drawn into an image shown in the button's place, so
// parsing never meets it. An empty unit removes the image.
void TVWNumericEdit::SetUnitText(const QString& AValeur)
{
    FUnitText = AValeur;
    if (AValeur.isEmpty())
        SetGraphiqueBouton(TGraphic());
    else {
        TFont police;
        InitPolice(&police, {TFontStyle::fsBold, TFontStyle::fsItalic}, PoliceTFontSaisie().Size(), CouleurTexte(false));
        const TSize taille = TailleTexteSelonDPI(&police, AValeur, GetPPICourant());
        // An image with a zero side is null and cannot be painted on, hence at least 1 pixel each
        // way.
        QImage image(std::max(1, taille.cx), std::max(1, taille.cy), QImage::Format_ARGB32);
        // The text is drawn with a clear brush, so the image needs the field's own ground first.
        image.fill(VersQColor(CouleurFondSaisie(false)));
        {
            // The block ends the canvas, and its painting, before the image is handed over.
            TPainterCanvas canvas(&image);
            canvas.Font = police;
            canvas.Brush.Style = TBrushStyle::bsClear;
            canvas.TextOut(0, 0, AValeur);
        }
        SetGraphiqueBouton(TGraphic(image));
    }
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AjusterLargeur();
}

void TVWNumericEdit::SetAutoSize(bool AValeur)
{
    FAutoSize = AValeur;
    AjusterLargeur();
}

// Measures a sample of the longest expected entry in place of the current text, so the width does
// not move while typing. A vtFloat with 5 digits and 2 decimals is measured as 99999, the
// separator and 99.
void TVWNumericEdit::AjusterLargeur()
{
    if (!FAutoSize) return;
    const QString sep = GetSeparateur();
    const int32_t n = std::max(0, FRegles.NbChiffresMax);
    QString exemple;
    switch (FRegles.ValueType) {
    case TypeValueType::vtInteger: exemple = QString(n, QLatin1Char('9')); break;
    case TypeValueType::vtFloat: exemple = QString(n, QLatin1Char('9')) + sep + QString(FRegles.Decimal, QLatin1Char('9')); break;
    case TypeValueType::vtHours: exemple = QString(n, QLatin1Char('9')) + sep + QStringLiteral("59"); break;
    case TypeValueType::vtTime: exemple = QStringLiteral("23") + sep + QStringLiteral("59"); break;
    }
    // An integer field with a digit count of 0 leaves the sample empty; three digits then give it
    // a usable width.
    if (exemple.isEmpty()) exemple = QStringLiteral("999");
    exemple = FUnitText.isEmpty() ? Format(QStringLiteral(" %s "), {exemple})
                                  : Format(QStringLiteral(" %s  %s "), {exemple, FUnitText});
    const TFont police = PoliceTFontSaisie();
    const int32_t m = hasFrame() ? 2 : 0;
    resize(TailleTexteSelonDPI(&police, exemple, GetPPICourant()).cx + 2 * m, HauteurSaisie());
}

void TVWNumericEdit::EcrireTexte(const QString& ATexte)
{
    setText(ATexte);
}

// With AAppliquer true, stores the clamped value and writes its text. With false, stores and
// writes nothing and only reports a value that had to be changed; for vtTime, only one past 24.
// NaN clears the field in both cases.
void TVWNumericEdit::AppliquerValeur(double AValeur, bool AAppliquer)
{
    if (std::isnan(AValeur)) {
        EcrireTexte(FRegles.TexteSansValeur());
        // Set after the text is written, because writing it can run Change, which may assign
        // FValeur itself.
        FValeur = NaN;
        AfficherInfo(QString());
        return;
    }
    double v = AValeur;
    if (FRegles.EstDuree()) {
        const int32_t d = std::min(FRegles.Decimal, 2);
        // whole minutes: 1.59 is 59 minutes even when its binary value is a hair above
        const double minutes = std::round(std::fabs(Frac(v)) * std::pow(10.0, d));
        // more than 59 minutes is refused with the minutes' own message: the range's is empty
        // for a field without limits
        if (minutes > 59) {
            // 8.75 reads as 75 minutes and becomes 8.59; -8.75 becomes -8.59.
            v = std::trunc(v) + (v < 0 ? -0.59 : 0.59);
            SignalerErreurs({TInputError::ieDoublePrecision});
        }
        // a duration out of the field's range is clamped to it: capping the hours alone would
        // make a time the field never allows (24.5 as 23:50, 9:45 past a maximum of 8:30)
        if (FRegles.MaxValue != 0 && v > FRegles.MaxValue) v = FRegles.MaxValue;
        if (v < 0 && !FRegles.NegatifAutorise()) v = 0;
        if (FRegles.MinValue != 0 && v < FRegles.MinValue) v = FRegles.MinValue;
    } else if (FRegles.SansLimites())
        v = std::clamp(v, -ValeurAbsolueMax, ValeurAbsolueMax);
    else {
        // A limit of 0 counts as not set. The exception follows: when only a maximum is given, 0
        // is a real floor, so with a maximum of 100 an entry of -5 becomes 0.
        if (FRegles.MinValue != 0 && v < FRegles.MinValue) v = FRegles.MinValue;
        if (FRegles.MaxValue != 0) {
            if (FRegles.MinValue == 0 && v < 0) v = 0;
            if (v > FRegles.MaxValue) v = FRegles.MaxValue;
        }
    }
    if (AAppliquer) {
        // If the text differs from the one shown, writing it runs Change, which reads the value
        // back; FValeur then ends at the precision of the text.
        FValeur = v;
        EcrireTexte(FormaterValeur(v));
    } else if (v != AValeur && (FRegles.ValueType != TypeValueType::vtTime || AValeur > 24))
        SignalerErreurs({TInputError::ieBadRange});
}

// ---- Normalising the typed text ----------------------------------------------------------------

void TVWNumericEdit::Change()
{
    // Set while the shaped text is written below, so the textChanged it causes does not start a
    // second pass.
    if (FGarde) return;
    const QString courant = text();
    const TSaisieNormalisee n = NormaliserSaisie(FRegles, courant, cursorPosition());
    if (n.Vide) {
        AppliquerValeur(NaN, true);
    } else {
        SignalerErreurs(n.Erreurs);
        double v = 0;
        if (!FRegles.EssayerTexteVersValeur(n.Texte, v)) {
            // the type's no-value text rather than a text that is no number
            AppliquerValeur(NaN, true);
            if (OnChange) OnChange(this);
            return;
        }
        FValeur = v;
        if (n.Texte != courant) {
            FGarde = true;
            setText(n.Texte);
            FGarde = false;
            // setText leaves the caret at the end, so it is put where the shaping wants it.
            PlacerCurseur(n);
        }
    }
    if (OnChange) OnChange(this);
}

void TVWNumericEdit::SignalerErreurs(TInputErrors AErreurs)
{
    QString texte = FRegles.TexteErreurs(AErreurs);
    // The handler is called only for a non-empty set, before the message is shown. AfficherInfo
    // runs in both cases, so a correct entry replaces the previous message.
    if (!AErreurs.EstVide() && OnInputErrors) OnInputErrors(this, AErreurs, texte);
    AfficherInfo(texte.trimmed());
}

// ---- Keys --------------------------------------------------------------------------------------

bool TVWNumericEdit::FiltrerTouche(QKeyEvent* AEvent)
{
    const QString t = AEvent->text();
    if (t.isEmpty()) return false;
    // shortcuts (copy, paste, undo) stay the platform's
    if (AEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QChar c = t.at(0);
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return RefuserChiffre(c);
    // Escape, Enter and Tab are not entries, so they pass without an error.
    if (c.isNull() || c == QChar(27) || c == QChar(13) || c == QChar(9))
        return false;
    const QChar sep = GetSeparateur();
    const QString texte = text();
    const qsizetype p = sep.isNull() ? -1 : texte.lastIndexOf(sep);
    if (c == QChar(8)) {
        if (isReadOnly() || texte.isEmpty()) return false;
        QString copie = texte;
        // Works out what the deletion would leave. If that ends with a separator, the separator
        // goes as well: Backspace at the end of "12,5" gives "12", not "12,".
        copie.remove(std::max(cursorPosition(), 1) - 1, 1);
        if (!copie.isEmpty() && FRegles.EstSeparateur(copie.back())) {
            copie.chop(1);
            setText(copie);
            end(false);
            return true;
        }
        return false;
    }
    if (c == QLatin1Char('-')) {
        if (!FRegles.NegatifAutorise())
            SignalerErreurs({TInputError::ieBadRange});
        else if (!isReadOnly()) {
            const int32_t curseur = cursorPosition();
            // The minus key toggles the sign: "12" becomes "-12", and a second press removes the
            // sign.
            if (texte.contains(QLatin1Char('-'))) {
                if (texte.startsWith(QLatin1Char('-'))) setText(texte.mid(1));
            } else
                setText(QStringLiteral("-") + texte);
            setCursorPosition(curseur + 1);
        }
        return true;
    }
    if (FRegles.EstSeparateur(c)) {
        // An integer refuses the separator. Elsewhere, if the text already has one, the key only
        // moves the caret just after it, so a second is never inserted. Otherwise the field's own
        // separator is inserted, whichever accepted one was typed.
        if (FRegles.ValueType == TypeValueType::vtInteger)
            SignalerErreurs({TInputError::ieBadChar});
        else if (p >= 0)
            setCursorPosition(int32_t(p) + 1);
        else if (!isReadOnly())
            insert(QString(sep));
        return true;
    }
    if (c.unicode() < 32 || c == QChar(127)) return false;   // other control keys
    SignalerErreurs({TInputError::ieBadChar});
    return true;
}

// A digit the shaping would take back at once (a third decimal, a sixth digit) leaves the text as
// it is: the refusal is reported without the field taking the digit, laying its text out and
// writing the old one back, which is most of the cost of typing into a full field.
bool TVWNumericEdit::RefuserChiffre(QChar AChiffre)
{
    if (isReadOnly()) return false;
    const QString texte = text();
    // A selection is replaced by the digit, as in normal typing, so the candidate is the text the
    // field would really get.
    const int32_t debut = hasSelectedText() ? int32_t(selectionStart()) : int32_t(cursorPosition());
    const int32_t longueur = hasSelectedText() ? int32_t(selectedText().size()) : 0;
    QString candidat = texte;
    candidat.replace(debut, longueur, AChiffre);
    if (candidat.size() > maxLength()) return false;
    const TSaisieNormalisee n = NormaliserSaisie(FRegles, candidat, debut + 1);
    double v = 0;
    // Handled here only when shaping the candidate gives back the present text. Otherwise the
    // digit is typed normally and Change does the work.
    if (n.Vide || n.Texte != texte || !FRegles.EssayerTexteVersValeur(n.Texte, v)) return false;
    SignalerErreurs(n.Erreurs);
    // The text does not change, so textChanged will not fire: the value, the caret and OnChange
    // are handled here as Change would do.
    FValeur = v;
    PlacerCurseur(n);
    if (OnChange) OnChange(this);
    return true;
}

void TVWNumericEdit::PlacerCurseur(const TSaisieNormalisee& ASaisie)
{
    if (ASaisie.LongueurSelection > 0)
        setSelection(ASaisie.Curseur, ASaisie.LongueurSelection);
    else
        setCursorPosition(ASaisie.Curseur);
}

double TVWNumericEdit::GetPas() const
{
    const QChar sep = GetSeparateur();
    const qsizetype p = sep.isNull() ? -1 : text().indexOf(sep);
    // The caret chooses the unit. In "12,50" with two decimals and an Increment of 1, a caret
    // after the separator steps by 0.01, which is one minute in a duration; before it, the step is
    // 1.
    if (p >= 0 && cursorPosition() >= p + 1) return Arrondi(std::pow(10.0, -FRegles.Decimal), FRegles.Decimal) * Increment;
    return Increment;
}

void TVWNumericEdit::IncrementerValeur(double AValeur, double APas)
{
    double n = AValeur + APas;
    if (APas < 1 && FRegles.ValueType != TypeValueType::vtInteger) {
        // A step in the fraction that passes its top goes to the next whole number and drops the
        // surplus. In a duration 8.59 + 0.01 gives 9.00, and in a vtFloat 1.95 + 0.10 gives 2, not
        // 2.05. The rounding keeps a sum of exactly 0.59 from looking greater.
        const double somme = Arrondi(APas + Frac(std::isnan(FValeur) ? 0 : FValeur), 10);
        if (FRegles.EstDuree() && somme > 0.59)
            n = std::trunc(AValeur) + 1;
        else if (FRegles.ValueType == TypeValueType::vtFloat && somme > 0.99)
            n = std::trunc(AValeur) + 1;
    }
    ChangerValeurPas(n);
}

void TVWNumericEdit::ChangerValeurPas(double AValeur)
{
    // Clamped before the comparison, so a step against a limit already reached raises neither
    // event.
    const double n = FRegles.Borner(AValeur);
    const double actuelle = GetValue();
    // The events run before the value is applied, so a handler that reads the field still sees the
    // old one.
    if (n > actuelle) {
        if (OnValueUp) OnValueUp(this);
    } else if (n < actuelle) {
        if (OnValueDown) OnValueDown(this);
    }
    // Writing the text moves the caret to the end. Putting it back also keeps GetPas on the same
    // side of the separator for the next step.
    const int32_t curseur = cursorPosition();
    AppliquerValeur(n, true);
    setCursorPosition(curseur);
}

void TVWNumericEdit::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    // Keys of the numeric keypad carry their own modifier; without this, its Home and End would
    // not match NoModifier below.
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
    if (SupportUpDownKeys && (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down)) {
        double v = 0;
        // On a read-only field, or when the text is no number, nothing changes, but the key is
        // still consumed.
        if (!isReadOnly() && EssayerTexteVersValeur(text(), v)) {
            const double pas = GetPas();
            if (key == Qt::Key_PageUp) IncrementerValeur(v, 10 * pas);
            else if (key == Qt::Key_PageDown) ChangerValeurPas(v - 10 * pas);
            else if (key == Qt::Key_Up) IncrementerValeur(v, pas);
            else ChangerValeurPas(v - pas);
        }
        AEvent->accept();
        return;
    }
    // A duration is typed over one character at a time, so Home and End select the first or last
    // character instead of only moving the caret.
    if (FRegles.EstDuree() && mods == Qt::NoModifier && (key == Qt::Key_Home || key == Qt::Key_End)) {
        const int32_t n = int32_t(text().size());
        if (key == Qt::Key_End)
            setSelection(std::max(0, n - 1), n > 0 ? 1 : 0);
        else
            setSelection(0, n > 0 ? 1 : 0);
        AEvent->accept();
        return;
    }
    // Shift with an arrow is left out, so that it extends the selection as usual.
    const bool fleche = (key == Qt::Key_Left || key == Qt::Key_Right) && !(mods & Qt::ShiftModifier) && !isReadOnly();
    if (fleche && selectedText().size() == 1) {
        // The one-character selection is collapsed to its start, so the base class moves from
        // there. With character 2 selected, Right puts the caret at 3 and character 3 is selected
        // next.
        const int32_t debut = selectionStart();
        deselect();
        setCursorPosition(debut);
    }
    TVWCustomEdit::keyPressEvent(AEvent);
    // the arrows move a one-character overwrite selection
    if (fleche && cursorPosition() < text().size()) setSelection(cursorPosition(), 1);
}

void TVWNumericEdit::wheelEvent(QWheelEvent* AEvent)
{
    double v = 0;
    // The wheel is consumed only when it steps the value; otherwise the event goes to the base
    // class.
    if (isEnabled() && SupportUpDownWheel && EssayerTexteVersValeur(text(), v)) {
        if (AEvent->angleDelta().y() > 0)
            IncrementerValeur(v, GetPas());
        else
            ChangerValeurPas(v - GetPas());
        AEvent->accept();
        return;
    }
    TVWCustomEdit::wheelEvent(AEvent);
}

void TVWNumericEdit::focusOutEvent(QFocusEvent* AEvent)
{
    // Switching to another window or opening a popup is not leaving the field, so an unfinished
    // entry is kept as it is.
    if (AEvent->reason() != Qt::ActiveWindowFocusReason && AEvent->reason() != Qt::PopupFocusReason) {
        if (std::isnan(FValeur)) {
            if (FRegles.EstDuree()) AppliquerValeur(NaN, true);
        } else {
            double v = 0;
            // Applying the parsed text clamps it and gives it its final format. Text that is no
            // number falls back to the minimum.
            AppliquerValeur(EssayerTexteVersValeur(text(), v) ? v : FRegles.MinValue, true);
        }
        AfficherInfo(QString());
    }
    TVWCustomEdit::focusOutEvent(AEvent);
}

void TVWNumericEdit::changeEvent(QEvent* AEvent)
{
    TVWCustomEdit::changeEvent(AEvent);
    // The width comes from a measured sample, so an auto-sized field is measured again when the
    // font changes.
    if (AEvent->type() == QEvent::FontChange) {
        FRegles.NbChiffresMax = FRegles.CalculerNbChiffresMax();
        AjusterLargeur();
    }
}
