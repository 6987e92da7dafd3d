/*
 * Implements the HTML source editor, its suggestion list and the window that holds them. A source
 * given through DefinirSource waits outside the document until the window is first shown;
 * Reformater then re-indents it and builds a coloured document in one go. While typing,
 * keyPressEvent lets the text edit change the text first, then ApresCaractere indents or updates
 * the suggestions and restarts a timer that recolours the current line. MotCourant records the
 * bounds of the word at the caret, and InsererSuggestion later replaces exactly that range, so the
 * two depend on each other through FDebutMot and FFinMot.
 */
#include "CommunProduits/Affichage/editeurs/VWHTMLMemoDebug.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWForm.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>

namespace {

// In milliseconds. Each typed character restarts the timer, so the line is coloured once typing
// pauses.
constexpr int32_t DelaiColoration = 200;

// Bounds of a word for the suggestions. The hyphen is not among them, so a name such as
// "font-size" is one word.
bool EstDelimiteurMot(QChar AC)
{
    switch (AC.unicode()) {
    case '\n': case '\r': case ' ': case '"': case '#': case '(': case ')': case ',': case '/': case ':':
    case ';': case '<': case '>': case '[': case ']': case '{': case '}':
        return true;
    default:
        return false;
    }
}

// Characters that show InsererSuggestion that a tag name has ended. "<" is not one of them and is
// tested there separately.
bool EstFinDeBalise(QChar AC)
{
    switch (AC.unicode()) {
    case ' ': case '"': case '/': case ':': case ';': case '>':
        return true;
    default:
        return false;
    }
}

QTextCharFormat FormatDe(TypeFormatSource AFormat)
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Courier New")});
    f.setFontWeight(QFont::Normal);
    f.setUnderlineStyle(QTextCharFormat::NoUnderline);
    switch (AFormat) {
    case TypeFormatSource::Normal: f.setForeground(QColor(0, 0, 0)); break;
    case TypeFormatSource::Balise: f.setForeground(QColor(0, 0, 255)); break;
    case TypeFormatSource::Attribut: f.setForeground(QColor(255, 0, 0)); break;
    case TypeFormatSource::Valeur: f.setForeground(QColor(128, 0, 128)); break;
    case TypeFormatSource::Inconnu:
        f.setForeground(QColor(255, 0, 0));
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        f.setUnderlineColor(QColor(255, 0, 0));
        break;
    }
    if (AFormat != TypeFormatSource::Normal) f.setFontWeight(QFont::Bold);
    return f;
}

// A line made only of spaces returns its full length.
int32_t EspacesEnTete(const QString& AL)
{
    int32_t n = 0;
    while (n < AL.size() && AL[n] == u' ') ++n;
    return n;
}

} // namespace

const QTextCharFormat& FormatSource(TypeFormatSource AFormat)
{
    // Indexed by the enum's value, so the entries must stay in the order of TypeFormatSource.
    static const QTextCharFormat formats[] = {FormatDe(TypeFormatSource::Normal), FormatDe(TypeFormatSource::Balise),
                                              FormatDe(TypeFormatSource::Attribut), FormatDe(TypeFormatSource::Valeur),
                                              FormatDe(TypeFormatSource::Inconnu)};
    return formats[size_t(AFormat)];
}

// ---- the suggestion list ------------------------------------------------------------------------

TSuggestListBoxHTMLMemoDebug::TSuggestListBoxHTMLMemoDebug(QWidget* AProprietaire, TVWHTMLMemoDebug* AEditeur)
    : TSuggestListBox(AProprietaire), FEditeur(AEditeur)
{
}

void TSuggestListBoxHTMLMemoDebug::Valider()
{
    QListWidgetItem* choisi = currentItem();
    // Without a selected row the list just closes and the text is left alone.
    if (!choisi || !choisi->isSelected()) {
        Masquer();
        return;
    }
    const RefPtr<IHTMLMemoDebug> editeur(FEditeur);
    editeur->InsererSuggestion(choisi->text());
}

// ---- the editor ---------------------------------------------------------------------------------

TVWHTMLMemoDebug::TVWHTMLMemoDebug(QWidget* AOwner) : QTextEdit(AOwner)
{
    setAcceptRichText(false);
    // Without wrapping, each block of the document shows as one line.
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // the colours of the source are fixed: a white page in either display mode
    QPalette page = palette();
    // All three groups are set, otherwise the page would change colour when the window loses the
    // focus or the editor is disabled.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        page.setColor(g, QPalette::Base, Qt::white);
        page.setColor(g, QPalette::Text, Qt::black);
    }
    setPalette(page);
    QFont police(QStringLiteral("Courier New"));
    police.setPointSize(9);
    document()->setDefaultFont(police);
    setFont(police);
    FSuggestions = new TSuggestListBoxHTMLMemoDebug(this, this);
    FSuggestions->hide();
    FMinuterie = new QTimer(this);
    FMinuterie->setSingleShot(true);
    connect(FMinuterie, &QTimer::timeout, this, [this] { ColorerLigneCourante(); });
}

TVWHTMLMemoDebug::~TVWHTMLMemoDebug()
{
    Destroying();
}

QStringList TVWHTMLMemoDebug::Lignes() const
{
    std::unique_ptr<QTextDocument> attente;
    // A waiting source is split by a temporary document, so its lines are cut the way the editor
    // would cut them. The source itself stays waiting; LignesIndentees is what consumes it.
    if (FSourceEnAttente) {
        attente = std::make_unique<QTextDocument>();
        attente->setPlainText(*FSourceEnAttente);
    }
    QStringList r;
    for (QTextBlock b = (attente ? attente.get() : document())->begin(); b.isValid(); b = b.next()) r.append(b.text());
    return r;
}

QString TVWHTMLMemoDebug::Texte() const
{
    // Lines are joined with CR LF and there is no break after the last one.
    return Lignes().join(QStringLiteral("\r\n"));
}

int32_t TVWHTMLMemoDebug::NumeroLigneCourante() const
{
    return textCursor().blockNumber();
}

int32_t TVWHTMLMemoDebug::ColonneCourante() const
{
    // Counts the characters before the caret, so 0 is the start of the line. MotCourant counts
    // characters from 1 instead, where this same number is the character just before the caret.
    return textCursor().positionInBlock();
}

int32_t TVWHTMLMemoDebug::DebutLigneCourante() const
{
    return textCursor().block().position();
}

QString TVWHTMLMemoDebug::LigneCourante() const
{
    const QTextBlock b = textCursor().block();
    return b.isValid() ? b.text() : QString();
}

void TVWHTMLMemoDebug::PlacerCurseur(int32_t ALigne, int32_t AColonne)
{
    const QTextBlock b = document()->findBlockByNumber(ALigne);
    if (!b.isValid()) return;
    QTextCursor c(b);
    // A block's length includes its separator, so length minus one is the column after the last
    // character. A column out of range is brought to the nearest end; a line number past the last
    // one moves nothing.
    c.setPosition(b.position() + std::clamp(AColonne, 0, int32_t(b.length() - 1)));
    setTextCursor(c);
}

bool TVWHTMLMemoDebug::EstConnu(QStringView ANom) const
{
    // The set holds lower-case words, which makes the comparison ignore case. It is empty until
    // ChargerVocabulaire has run, and every name would then count as unknown.
    return FMotsMinuscules.contains(ANom.toString().toLower());
}

void TVWHTMLMemoDebug::ChargerVocabulaire()
{
    if (!FListeMots.isEmpty()) return;
    FListeMots = VocabulaireHTML();
    for (const QString& m : FListeMots) FMotsMinuscules.insert(m.toLower());
}

void TVWHTMLMemoDebug::ReinitialiserFormat()
{
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    c.setCharFormat(FormatSource(TypeFormatSource::Normal));
}

// AS is the document position of the line's first character. Equal neighbours are set as one run:
// for "<b>x" at position 10 with a known name, 10 to 13 get the tag format and 13 to 14 the normal
// one. ANormauxAussi is needed when old colours may remain; ColorerTout passes false because it
// has just reset the whole text.
void TVWHTMLMemoDebug::AppliquerFormats(int32_t AS, const std::vector<TypeFormatSource>& AFormats, bool ANormauxAussi)
{
    QTextCursor c(document());
    const size_t n = AFormats.size();
    size_t i = 0;
    while (i < n) {
        size_t j = i + 1;
        while (j < n && AFormats[j] == AFormats[i]) ++j;
        if (ANormauxAussi || AFormats[i] != TypeFormatSource::Normal) {
            c.setPosition(AS + int32_t(i));
            c.setPosition(AS + int32_t(j), QTextCursor::KeepAnchor);
            c.setCharFormat(FormatSource(AFormats[i]));
        }
        i = j;
    }
}

void TVWHTMLMemoDebug::ColorerLigne(int32_t AS, const QString& AL)
{
    ChargerVocabulaire();
    AppliquerFormats(AS, FormatsLigneHTML(AL, [this](QStringView m) { return EstConnu(m); }), true);
}

void TVWHTMLMemoDebug::ColorerTout()
{
    ChargerVocabulaire();
    QTextCursor bloc(document());
    // The edit block groups the reset and all the runs into one change of the document.
    bloc.beginEditBlock();
    ReinitialiserFormat();
    const auto connu = [this](QStringView m) { return EstConnu(m); };
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const QString l = b.text();
        // A line without "<" can only be Normal, which the reset has already given it.
        if (l.contains(u'<')) AppliquerFormats(b.position(), FormatsLigneHTML(l, connu), false);
    }
    bloc.endEditBlock();
    FColorationActive = true;
}

QStringList TVWHTMLMemoDebug::LignesIndentees()
{
    QFont police(QStringLiteral("Courier New"));
    police.setPointSize(9);
    // Set before the text is rebuilt, because RemplirColore copies this font to the new document.
    document()->setDefaultFont(police);
    if (!FSourceEnAttente) return IndenterTexteHTML(toPlainText());
    // as the editor would give it back, without laying it out
    const QString source = TexteCommeDocument(*FSourceEnAttente);
    // From here on the document holds the text, and Lignes reads it there again.
    FSourceEnAttente.reset();
    return IndenterTexteHTML(source);
}

void TVWHTMLMemoDebug::IndenterSource()
{
    setPlainText(LignesIndentees().join(u'\n'));
}

void TVWHTMLMemoDebug::RemplirColore(const QStringList& ALignes)
{
    ChargerVocabulaire();
    // The text goes in run by run with its format into a document that no view lays out yet,
    // which then replaces the shown one: the text edit lays it out a screen at a time, as a text
    // it is given. Colouring the shown text instead splits and re-lays out every run. Putting the
    // whole text in at once and then formatting the runs costs fewer instructions but splits
    // every run out of the text: no faster, by measure.
    QTextDocument* ancien = document();
    auto* nouveau = new QTextDocument(this);
    // The new document starts without undo; Reformater puts the earlier setting back on it
    // afterwards.
    nouveau->setUndoRedoEnabled(false);
    nouveau->setDefaultFont(ancien->defaultFont());
    // no layout before the text edit sets its page: it lays the text out once, for itself
    nouveau->setPageSize(QSizeF(0, 0));
    const QTextCharFormat& normal = FormatSource(TypeFormatSource::Normal);
    const auto connu = [this](QStringView m) { return EstConnu(m); };
    QTextCursor c(nouveau);
    c.beginEditBlock();
    // A line break is plain text, in the plain run around it: one insertion for it, the end of
    // its line and the margin of the next.
    QString enClair;
    // Plain text gathers in enClair across lines and goes in only when a coloured run or the end
    // is reached. With a known name, the lines "<p>", "  a" and "</p>" take three insertions: the
    // first tag, then break, "  a" and break together, then the last tag.
    for (qsizetype i = 0; i < ALignes.size(); ++i) {
        const QString& l = ALignes[i];
        if (i > 0) enClair += u'\n';
        if (!l.contains(u'<')) {
            enClair += l;
            continue;
        }
        const std::vector<TypeFormatSource> formats = FormatsLigneHTML(l, connu);
        const size_t n = formats.size();
        size_t d = 0;
        while (d < n) {
            size_t f = d + 1;
            while (f < n && formats[f] == formats[d]) ++f;
            const QStringView morceau = QStringView(l).mid(qsizetype(d), qsizetype(f - d));
            if (formats[d] == TypeFormatSource::Normal) {
                enClair += morceau;
            } else {
                if (!enClair.isEmpty()) c.insertText(enClair, normal);
                enClair.clear();
                // the document copies the characters: no string of its own for the run
                c.insertText(QString::fromRawData(morceau.data(), morceau.size()), FormatSource(formats[d]));
            }
            d = f;
        }
    }
    // Plain text after the last coloured run is still pending here.
    if (!enClair.isEmpty()) c.insertText(enClair, normal);
    c.endEditBlock();
    // the text edit frees the document it made itself, the editor those it made
    const bool aLiberer = ancien->parent() == this;
    // Who owns the old document is read before this call, as the text edit may delete it here and
    // its parent could no longer be asked.
    setDocument(nouveau);
    if (aLiberer) delete ancien;
    FColorationActive = true;
}

void TVWHTMLMemoDebug::DefinirSource(const QString& ATexte)
{
    // The shown document stays empty until Reformater runs; meanwhile Lignes and Texte answer from
    // the waiting source.
    clear();
    FSourceEnAttente = ATexte;
}

void TVWHTMLMemoDebug::Reformater(bool AColorer)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The caret is kept as a plain character offset, so after re-indenting it may stand beside
    // other text than before.
    const int32_t position = textCursor().position();
    const bool annulation = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    setUpdatesEnabled(false);
    if (AColorer) RemplirColore(LignesIndentees());
    else IndenterSource();
    QTextCursor c(document());
    // The new text can be shorter than the old one. The character count includes the final
    // separator, so the last valid position is one less.
    c.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(c);
    setUpdatesEnabled(true);
    // document() may be another object than at the top of the method, since RemplirColore replaces
    // it; the setting is carried over to the current one.
    document()->setUndoRedoEnabled(annulation);
    QGuiApplication::restoreOverrideCursor();
}

void TVWHTMLMemoDebug::ColorerLigneCourante()
{
    // The line is about to be coloured, so a pending timeout has nothing left to do.
    FMinuterie->stop();
    QTextCursor curseur = textCursor();
    const QTextBlock b = curseur.block();
    if (!b.isValid()) return;
    setUpdatesEnabled(false);
    ColorerLigne(b.position(), b.text());
    // Text typed at the end of a line takes the format of the character before it. That last
    // character is therefore put back to Normal: with the caret after "<b>", the ">" stays black
    // until a later colouring with the caret elsewhere.
    if (curseur.atBlockEnd() && curseur.positionInBlock() > 0) {
        // typing goes on in the default format
        QTextCursor c(document());
        c.setPosition(curseur.position() - 1);
        c.setPosition(curseur.position(), QTextCursor::KeepAnchor);
        c.setCharFormat(FormatSource(TypeFormatSource::Normal));
    }
    // Without a selection this changes no text, only the format of what the cursor inserts next.
    curseur.setCharFormat(FormatSource(TypeFormatSource::Normal));
    setTextCursor(curseur);
    setCurrentCharFormat(FormatSource(TypeFormatSource::Normal));
    setUpdatesEnabled(true);
}

// Returns the word around the caret in its own case and records its first and last positions,
// counted from 1 and both included; 0 and 0 mean no word. For "  <di" with the caret at the end,
// the "<" at position 3 gives 4 to 5 and "di". The word includes letters after the caret.
QString TVWHTMLMemoDebug::MotCourant()
{
    FDebutMot = FFinMot = 0;
    const QString ligne = LigneCourante();
    const QString l = ligne.toLower();
    const int32_t c = ColonneCourante();
    if (l.isEmpty() || l.size() < c) {
        FSuggestions->Masquer();
        return {};
    }
    int32_t debut = 1;
    for (int32_t k = c; k >= 1; --k)
        if (EstDelimiteurMot(l[k - 1])) {
            debut = k + 1;
            break;
        }
    int32_t fin = int32_t(l.size());
    // The search starts at the character before the caret. If that is a delimiter, the end falls
    // before the start and there is no word, even when one follows.
    for (int32_t k = std::max(c, 1); k <= l.size(); ++k)
        if (EstDelimiteurMot(l[k - 1])) {
            fin = k - 1;
            break;
        }
    if (debut > fin) return {};
    FDebutMot = debut;
    FFinMot = fin;
    return ligne.mid(debut - 1, fin - debut + 1);
}

void TVWHTMLMemoDebug::AfficherSuggestions()
{
    const QString mot = MotCourant();
    if (mot.isEmpty()) {
        FSuggestions->Masquer();
        return;
    }
    const QString l = LigneCourante();
    const int32_t c = ColonneCourante();
    bool dansBalise = false;
    // Going back from the caret, meeting "<" before any ">" means the caret is inside a tag.
    for (int32_t k = c; k >= 1; --k) {
        if (l[k - 1] == u'>') break;
        if (l[k - 1] == u'<') {
            dansBalise = true;
            break;
        }
    }
    if (!dansBalise) return;
    ChargerVocabulaire();
    FSuggestions->setUpdatesEnabled(false);
    FSuggestions->clear();
    // The comparison respects case here, unlike EstConnu.
    for (const QString& m : std::as_const(FListeMots))
        if (m.startsWith(mot)) FSuggestions->addItem(m);
    FSuggestions->setUpdatesEnabled(true);
    if (FSuggestions->count() == 0) {
        FSuggestions->Masquer();
        return;
    }
    QTextCursor position(document());
    position.setPosition(DebutLigneCourante() + c);
    const QRect r = cursorRect(position);
    const QFontMetrics m(FSuggestions->font());
    const QSize zero(m.horizontalAdvance(u'0'), m.height());
    int32_t haut = r.top() + zero.height();
    // When the list would pass the bottom of the view, its top is taken from above the caret's
    // line instead.
    if (haut + FSuggestions->height() > viewport()->height()) haut = r.top() - zero.height();
    FSuggestions->resize(30 * zero.width(), 6 * zero.height());
    // The list is positioned in screen coordinates, so the point in the viewport is converted
    // first.
    FSuggestions->move(viewport()->mapToGlobal(QPoint(r.left(), haut)));
    // The first match is made current, so Return accepts it without the arrow keys.
    FSuggestions->setCurrentRow(0);
    FSuggestions->Afficher();
}

void TVWHTMLMemoDebug::RemplacerLigneCourante(const QString& ALigne, int32_t AColonne)
{
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::StartOfBlock);
    const int32_t debut = c.position();
    // The selection stops before the block's separator, so the line stays apart from the next one.
    // AColonne counts from the start of the new text.
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(ALigne);
    c.setPosition(debut + AColonne);
    setTextCursor(c);
}

// Replaces the word MotCourant recorded, and adds the closing tag when it is a tag name with
// nothing ending it. From "  <di" and "div" the line becomes "  <div></div>" with the caret at
// column 6, ready for attributes. In "<p al" the space comes before "<" on the way back, so
// "align" goes in alone.
void TVWHTMLMemoDebug::InsererSuggestion(const QString& AWord)
{
    FSuggestions->Masquer();
    setFocus();
    if (FDebutMot < 1 || FDebutMot > FFinMot) return;
    // From here p is the word's start counted from 0 and e the position just after it.
    const int32_t p = FDebutMot - 1;
    const int32_t e = FFinMot;
    const QString l = LigneCourante();
    // The bounds date from the last MotCourant; a line that has become shorter since then no
    // longer holds that range.
    if (e > l.size()) return;
    bool balise = false;
    bool delimiteurApres = false;
    for (int32_t k = e - 1; k < l.size(); ++k)
        if (EstFinDeBalise(l[k])) delimiteurApres = true;
    if (!delimiteurApres)
        for (int32_t k = p; k >= 1; --k) {
            if (EstFinDeBalise(l[k - 1])) break;
            if (l[k - 1] == u'<') {
                balise = true;
                break;
            }
        }
    const QString fin = l.mid(e);
    if (balise) RemplacerLigneCourante(l.left(p) + AWord + QStringLiteral("></") + AWord + u'>' + fin, p + int32_t(AWord.size()));
    else RemplacerLigneCourante(l.left(p) + AWord + fin, p + int32_t(AWord.size()));
}

// Home goes first to the text after the margin: in "    <b>" with the caret at 7 it goes to 4.
// Returning false leaves the key to the text edit, so a second press goes to column 0.
bool TVWHTMLMemoDebug::DebutIntelligent()
{
    const int32_t c = ColonneCourante();
    const int32_t n = EspacesEnTete(LigneCourante());
    if (c <= 0 || n <= 0 || n == c) return false;
    QTextCursor curseur = textCursor();
    curseur.setPosition(DebutLigneCourante() + n);
    setTextCursor(curseur);
    return true;
}

bool TVWHTMLMemoDebug::RetourArriereIntelligent()
{
    const int32_t c = ColonneCourante();
    if (c <= 0) return false;
    const QString l = LigneCourante();
    int32_t s = 0;
    while (s < c && l[c - 1 - s] == u' ') ++s;
    // With no space or a single one before the caret, the ordinary backspace does the work.
    if (s <= 1) return false;
    int32_t aSupprimer;
    // Only spaces stand before the caret, so the margin drops to that of the line above: six
    // spaces under a line with four lose two. If the line above has as many or more, the whole
    // margin goes.
    if (s == c) {
        aSupprimer = s;
        const QTextBlock precedente = textCursor().block().previous();
        if (precedente.isValid()) {
            const int32_t p = EspacesEnTete(precedente.text());
            if (p < s) aSupprimer = s - p;
        }
    } else {
        // Inside the text, a run of spaces is reduced to one.
        aSupprimer = s - 1;
    }
    QTextCursor curseur = textCursor();
    curseur.setPosition(DebutLigneCourante() + c - aSupprimer, QTextCursor::KeepAnchor);
    curseur.removeSelectedText();
    setTextCursor(curseur);
    return true;
}

void TVWHTMLMemoDebug::IndentationAuto()
{
    // Runs after the text edit has handled Return, so the line above is the one just left. Its
    // margin is copied only at column 0, where a new line starts.
    if (ColonneCourante() != 0) return;
    const QTextBlock precedente = textCursor().block().previous();
    if (!precedente.isValid()) return;
    const int32_t n = EspacesEnTete(precedente.text());
    if (n > 0) textCursor().insertText(QString(n, u' '));
}

void TVWHTMLMemoDebug::ApresCaractere(QChar ACaractere)
{
    // Backspace and Escape (27) refresh a list that is already open but do not open one; other
    // characters may open it.
    if (ACaractere == u'\b' || ACaractere == QChar(27)) {
        if (FSuggestions->isVisible()) AfficherSuggestions();
    } else if (ACaractere == u'\r' || ACaractere == u'\n') {
        IndentationAuto();
    } else {
        AfficherSuggestions();
    }
    // Recolouring while typing starts only once the whole text has been coloured.
    if (FColorationActive) FMinuterie->start(DelaiColoration);
}

bool TVWHTMLMemoDebug::event(QEvent* AEvent)
{
    // the form's Escape would close it: with the list open, the key hides the list
    if (AEvent->type() == QEvent::ShortcutOverride && FSuggestions->isVisible()) {
        auto* k = static_cast<QKeyEvent*>(AEvent);
        if (k->key() == Qt::Key_Escape) {
            // Once accepted, the key comes back as an ordinary key press, and keyPressEvent hides
            // the list.
            AEvent->accept();
            return true;
        }
    }
    return QTextEdit::event(AEvent);
}

void TVWHTMLMemoDebug::focusOutEvent(QFocusEvent* AEvent)
{
    QTextEdit::focusOutEvent(AEvent);
    // the list lives as long as the editor holds the input
    if (AEvent->reason() != Qt::PopupFocusReason) FSuggestions->Masquer();
}

void TVWHTMLMemoDebug::keyPressEvent(QKeyEvent* AEvent)
{
    const int k = AEvent->key();
    // The keypad flag is ignored, so Home on the keypad acts like the main one.
    const bool sansModif = (AEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (FSuggestions->isVisible()) {
        switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            FSuggestions->Valider();
            // The insertion does not pass through ApresCaractere, so the recolouring is started
            // here.
            if (FColorationActive) FMinuterie->start(DelaiColoration);
            AEvent->accept();
            return;
        case Qt::Key_Escape:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Left:
        case Qt::Key_Right:
            // The key only closes the list and is used up by that; the caret does not move on this
            // press.
            FSuggestions->Masquer();
            AEvent->accept();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // Stops at the first and last rows rather than wrapping round.
            const int32_t ligne = std::clamp(FSuggestions->currentRow() + (k == Qt::Key_Up ? -1 : 1), 0, FSuggestions->count() - 1);
            FSuggestions->setCurrentRow(ligne);
            AEvent->accept();
            return;
        }
        default:
            break;
        }
    } else if (k == Qt::Key_Backspace && sansModif && RetourArriereIntelligent()) {
        ApresCaractere(u'\b');
        AEvent->accept();
        return;
    } else if (k == Qt::Key_Home && sansModif && DebutIntelligent()) {
        AEvent->accept();
        return;
    }
    // The text edit goes first, because ApresCaractere works on the text and the caret as they are
    // after the key.
    QTextEdit::keyPressEvent(AEvent);
    const QString texte = AEvent->text();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) ApresCaractere(u'\r');
    else if (!texte.isEmpty() && texte.back() != QChar(127) && k != Qt::Key_Delete) ApresCaractere(texte.back());
}

// Shows the text in a modal window with an editor of its own; this object only supplies the call.
// ABornes gives the window's place on entry and receives the final one on return. The result is
// true only when the window ends with mrOk.
bool TVWHTMLMemoDebug::AfficherSource(const QString& AText, TRect& ABornes, TApplyProc AApply)
{
    auto* fiche = CreerFiche<TShowSourceForm>(nullptr);
    fiche->SetKeyPreview(true);
    auto* editeur = new TVWHTMLMemoDebug(fiche->Contenu());
    editeur->DefinirSource(AText);
    fiche->SetEditeur(editeur);
    fiche->Apply = std::move(AApply);
    AppliquerBornesFiche(ABornes, fiche);
    fiche->exec();
    const bool resultat = fiche->result() == mrOk;
    const QRect g = fiche->geometry();
    // Right and bottom are computed from the size because QRect::right() and bottom() are one
    // less: a window 608 wide at x 10 gives 618.
    ABornes = Rect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    // The result and the geometry have been read by now. The editor is a child of the form's
    // content and goes with it.
    delete fiche;
    // The deletion waits for the event loop, so this method can still return normally.
    if (FLibererApresAffichage) deleteLater();
    return resultat;
}

// ---- the window ---------------------------------------------------------------------------------

TShowSourceForm::TShowSourceForm(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetResizeable(true);
    SetKeyPreview(true);
    SetPosition(TPosition::poDesigned);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    FBtnVersLitteral = new TVWButton(Contenu());
    FBtnVersLitteral->SetCaption(QStringLiteral("Vers un littéral"));
    FBtnVersLitteral->setFixedHeight(22);
    FBtnApply = new TVWButton(Contenu());
    FBtnApply->SetCaption(QStringLiteral("Apply"));
    FBtnApply->setFixedHeight(22);
    // Holds index 0 of the layout, which SetEditeur takes over for the editor.
    colonne->addStretch(1);
    colonne->addWidget(FBtnVersLitteral);
    colonne->addWidget(FBtnApply);
    setTabOrder(FBtnApply, FBtnVersLitteral);
    FBtnApply->OnClick = Methode<&TShowSourceForm::BtnApplyClick>(this);
    FBtnVersLitteral->OnClick = Methode<&TShowSourceForm::BtnVersLitteralClick>(this);
    resize(608, 402);
}

void TShowSourceForm::SetEditeur(TVWHTMLMemoDebug* AEditeur)
{
    FEditeur = AEditeur;
    auto* colonne = static_cast<QVBoxLayout*>(Contenu()->layout());
    // Expects the stretch at index 0, so this is meant for one call per window. The editor gets
    // the only stretch factor and takes the height the two fixed buttons leave.
    delete colonne->takeAt(0);   // the place kept for it
    colonne->insertWidget(0, AEditeur, 1);
    AEditeur->setFocus();
}

void TShowSourceForm::showEvent(QShowEvent* AEvent)
{
    // Only the first show formats the text; showing the window again keeps what has been typed.
    // The editor must be set before that.
    if (FEditeur && !FReformate) {
        FReformate = true;
        FEditeur->Reformater(true);
    }
    TVWSkinForm::showEvent(AEvent);
}

void TShowSourceForm::keyPressEvent(QKeyEvent* AEvent)
{
    TVWSkinForm::keyPressEvent(AEvent);
    // Set after the base class has handled the key, so this value stands and AfficherSource
    // returns false.
    if (AEvent->key() == Qt::Key_Escape) setResult(mrCancel);
}

void TShowSourceForm::BtnApplyClick(QObject*)
{
    // Hands over the current text, with CR LF breaks, and leaves the window open. Without a
    // callback the button does nothing.
    if (Apply && FEditeur) Apply(FEditeur->Texte());
}

void TShowSourceForm::BtnVersLitteralClick(QObject*)
{
    // Works on the lines as shown, so a second click wraps the literal in another one.
    if (FEditeur) FEditeur->setPlainText(LignesVersLitteral(FEditeur->Lignes()));
}

// ---- bounds and factory -------------------------------------------------------------------------

void AppliquerBornesFiche(const TRect& ABornes, TVWCustomForm* AForm)
{
    // Only a rectangle with both sizes at zero counts as no stored bounds; the window is then
    // centred at a default size scaled to the screen.
    if (ABornes.Width() != 0 || ABornes.Height() != 0) {
        AForm->setGeometry(0, 0, ABornes.Width(), ABornes.Height());
        AForm->MemoriserPosition(QPoint(ABornes.Left, ABornes.Top));
    } else {
        AForm->SetPosition(TPosition::poMainFormCenter);
        AForm->resize(ScaleSelonDPI(800), ScaleSelonDPI(600));
    }
}

RefPtr<IHTMLMemoDebug> TInstanciateurMemoDebugger::CreerMemoDebugger(QWidget* AOwner)
{
    auto* editeur = new TVWHTMLMemoDebug(AOwner);
    editeur->hide();
    // The returned editor stays hidden and serves one AfficherSource call, which schedules its
    // deletion at the end.
    editeur->SetLibererApresAffichage(true);
    return RefPtr<IHTMLMemoDebug>(editeur);
}
