/*
 * Keeps an integer, FValeur, and the text that shows it in step. A typed character is tested
 * against the text it would produce; what arrives another way, such as a paste, is caught through
 * textChanged, where SurChangement takes the new value or writes the last one back. The control's
 * own writes go through EcrireTexte, which raises a flag so that SurChangement ignores them.
 */
#include "CommunProduits/Affichage/saisie/VWEditEntier.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

const QString Chiffres = QStringLiteral("0123456789");

bool EstToucheSpeciale(int ATouche)
{
    switch (ATouche) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

TVWEditEntier::TVWEditEntier(QWidget* AParent) : QLineEdit(AParent)
{
    setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::textChanged, this, [this] { SurChangement(); });
}

void TVWEditEntier::SetValeur(int32_t AValeur)
{
    // Not clamped: a value outside the bounds is stored and shown, and ValeurDansBornes reports
    // it.
    FValeur = AValeur;
    EcrireTexte(QString::number(AValeur));
}

void TVWEditEntier::SetBornes(bool ANegatifAutorise, int32_t AMin, int32_t AMax)
{
    FNegatifAutorise = ANegatifAutorise;
    FMin = AMin;
    FMax = AMax;
    // A range without negatives overrides the argument: 0 to 10 refuses the minus sign whatever
    // was asked. Equal bounds leave the argument as given.
    if (AMin >= 0 && AMin != AMax) FNegatifAutorise = false;
}

bool TVWEditEntier::ValeurDansBornes() const
{
    return !AvecBornes() || (FMin <= FValeur && FValeur <= FMax);
}

void TVWEditEntier::AfficherTexteSpecial(const QString& ATexte)
{
    // An empty argument shows the previous special text again.
    if (!ATexte.isEmpty()) FTexteSpecial = ATexte;
    FValeur = 0;
    EcrireTexte(FTexteSpecial);
}

bool TVWEditEntier::SigneValide(const QString& ATexte)
{
    const qsizetype n = ATexte.count(QLatin1Char('-'));
    // A lone minus passes, so that -5 can be typed starting with its sign.
    return n == 0 || (n == 1 && ATexte.startsWith(QLatin1Char('-')));
}

bool TVWEditEntier::TexteNumerique(const QString& ATexte)
{
    if (ATexte.isEmpty()) return false;
    for (const QChar c : ATexte)
        if (!Chiffres.contains(c) && c != QLatin1Char('-')) return false;
    return SigneValide(ATexte);
}

bool TVWEditEntier::LongueurValide(const QString& ATexte) const
{
    if (!AvecBornes() || !TexteNumerique(ATexte)) return true;
    bool ok = false;
    const int32_t valeur = ATexte.toInt(&ok);
    // A lone minus, or digits beyond an int32_t, give no value to compare; SurChangement deals
    // with them.
    if (!ok) return true;
    // Only lengths are compared, against the bound on the value's side. With -50 to 100, -5 is
    // measured against -50 and 999 against 100: 999 passes here, having three characters, though
    // ValeurDansBornes then answers false.
    const int32_t limite = FMin >= 0 ? FMax : (FMax > 0 && valeur >= 0 ? FMax : FMin);
    return ATexte.size() <= QString::number(limite).size();
}

bool TVWEditEntier::CaractereAutorise(QChar ACar) const
{
    if (Chiffres.contains(ACar)) return true;
    if (ACar != QLatin1Char('-') || !FNegatifAutorise) return false;
    QString reste = text();
    // The selection is about to be replaced, so a minus inside it does not count against a new
    // one.
    if (hasSelectedText()) reste.remove(selectionStart(), selectedText().size());
    return !reste.contains(QLatin1Char('-'));
}

bool TVWEditEntier::TexteValideApresFrappe(QChar ACar) const
{
    QString apres = text();
    if (hasSelectedText())
        apres.replace(selectionStart(), selectedText().size(), ACar);
    else
        apres.insert(cursorPosition(), ACar);
    // Catches what the character alone cannot show: a minus typed after a digit, or a 1 typed
    // before -5, which would give 1-5.
    return SigneValide(apres) && LongueurValide(apres);
}

void TVWEditEntier::keyPressEvent(QKeyEvent* AEvenement)
{
    const QString texte = AEvenement->text();
    // a typed character; shortcuts (copy, paste...) and editing keys go their usual way
    const bool caractere = texte.size() == 1 && texte[0].isPrint() && AEvenement->key() != Qt::Key_Backspace &&
                           !(AEvenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (caractere && !(CaractereAutorise(texte[0]) && TexteValideApresFrappe(texte[0]))) {
        QApplication::beep();
        AEvenement->accept();
        return;
    }
    QLineEdit::keyPressEvent(AEvenement);
    // kept here rather than moving the focus or pressing the form's default button
    if (EstToucheSpeciale(AEvenement->key())) AEvenement->accept();
}

void TVWEditEntier::SurChangement()
{
    if (FMiseAJourEnCours) return;
    const QString t = text();
    if (t.isEmpty()) {
        // Otherwise the last value is kept behind the empty text.
        if (FZeroSiVide) FValeur = 0;
        return;
    }
    bool ok = false;
    const int32_t valeur = t.toInt(&ok);
    const bool numerique = TexteNumerique(t) && LongueurValide(t);
    // digits beyond what an Integer holds would show a number the value is not
    const bool horsEntier = numerique && !ok && t != QStringLiteral("-");
    if (numerique && ok) {
        if (valeur != FValeur) FValeur = valeur;
    } else if (!numerique || horsEntier) {
        // With 12 as the value, a pasted 12a is not numeric and 99999999999 does not fit, so 12 is
        // written back. A lone minus is left alone while the number is being typed.
        EcrireTexte(QString::number(FValeur));
    }
}

void TVWEditEntier::focusOutEvent(QFocusEvent* AEvenement)
{
    // Tidies what typing left, such as a lone minus, before the base class emits editingFinished,
    // so its listeners read the final text.
    if (!EstTexteSpecial()) EcrireTexte(QString::number(FValeur));
    QLineEdit::focusOutEvent(AEvenement);
}

bool TVWEditEntier::event(QEvent* AEvenement)
{
    // the keys the control handles itself are not taken by the window's shortcuts
    if (AEvenement->type() == QEvent::ShortcutOverride &&
        EstToucheSpeciale(static_cast<QKeyEvent*>(AEvenement)->key())) {
        AEvenement->accept();
        return true;
    }
    return QLineEdit::event(AEvenement);
}

bool TVWEditEntier::focusNextPrevChild(bool ASuivant)
{
    (void)ASuivant;
    // Refusing the move makes Qt hand Tab to keyPressEvent like any other key.
    return false;
}

void TVWEditEntier::EcrireTexte(const QString& ATexte)
{
    // The former flag is restored, not cleared: a textChanged listener that calls SetValeur during
    // this write must not lower it for the outer one.
    const bool ancien = std::exchange(FMiseAJourEnCours, true);
    setText(ATexte);
    FMiseAJourEnCours = ancien;
}
