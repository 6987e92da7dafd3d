// Arbitrary bytes parsed as an HTML document, as the engine receives the console's texts and
// the servers' messages. The tree must keep its nesting bound and its flat list must index
// every node once. The document is laid out and drawn on a recording canvas 300 pixels wide,
// measured first, painted, then painted again from what was kept: every drawing keeps within
// the width it was given, one that says it is finished has placed every text run it had to
// place (in table cells too, once painted), and a redraw answers as the drawing did. Then one
// more exercise, chosen by the last byte: every node resolves its styles and frames itself; or
// the text is appended to itself; or it is printed compact in viewer mode and repainted with
// every field hovered; or hit-tested and searched; or a table whose row and column spans come
// from the bytes is laid out, drawn and hit-tested; or the text is shown in the process's one
// viewer, on an offscreen window, and driven by the bytes that follow it (mouse moves, drags,
// clicks, keys, wheel steps, timers). Inputs up to 1 MiB: the engine's own bounds keep a large
// text from exhausting the process.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWheelEvent>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <vector>
#include <cstdint>

namespace {

// A canvas that measures a text at a fixed advance per character and only counts what it is
// asked to paint: the promises checked are the layout's, not the fonts', and shaping text or
// keeping every primitive would cost most of an input.
class TCanvasFuzz : public TCanvas
{
public:
    explicit TCanvasFuzz(const TRect& ASurface) : FSurface(ASurface) {}
    TSize TextExtent(const QString& ATexte) const override
    {
        const int32_t h = std::clamp(Font.Height < 0 ? -Font.Height : Font.Height, 1, 400);
        return {int32_t(std::min<qsizetype>(ATexte.size(), 1 << 20)) * std::max(1, h / 2), h + h / 4};
    }
    std::size_t Peints() const { return FPeints; }

    TRect Surface() const override { return FSurface; }
    void FillRect(const TRect&) override { ++FPeints; }
    void FrameRect(const TRect&) override { ++FPeints; }
    void Rectangle(const TRect&) override { ++FPeints; }
    void Ellipse(const TRect&) override { ++FPeints; }
    void Polygon(const TPointArr&) override { ++FPeints; }
    void Polyline(const TPointArr&) override { ++FPeints; }
    void TextOut(int32_t, int32_t, const QString&) override { ++FPeints; }
    void TextRect(const TRect&, int32_t, int32_t, const QString&) override { ++FPeints; }
    void Draw(int32_t, int32_t, const TGraphic&) override { ++FPeints; }
    void StretchDraw(const TRect&, const TGraphic&) override { ++FPeints; }
    void AlphaBlend(const TRect&, const TGraphic&, uint8_t) override { ++FPeints; }
    void FillPathGP(const TReglagesGP&, const TBrosseGP&, const TCheminGP&) override { ++FPeints; }
    void DrawPathGP(const TReglagesGP&, const TPlumeGP&, const TCheminGP&) override { ++FPeints; }
    using TCanvas::Rectangle;
    using TCanvas::Ellipse;

protected:
    void Line(TPoint, TPoint) override { ++FPeints; }

private:
    TRect FSurface;
    std::size_t FPeints = 0;
};

void Verifier(const THtmlDocument& ADoc)
{
    QSet<const THtmlContent*> vus;
    std::vector<const THtmlContent*> aVoir{&ADoc};
    while (!aVoir.empty()) {
        const THtmlContent* n = aVoir.back();
        aVoir.pop_back();
        for (const auto& e : n->ChildNodes()) {
            if (e->Parent() != n || e->Niveau() > THtmlDocument::ProfondeurMax + 1 || vus.contains(e.get()))
                __builtin_trap();
            vus.insert(e.get());
            aVoir.push_back(e.get());
        }
    }
    if (qsizetype(ADoc.FlatChildNodes().size()) != vus.size()) __builtin_trap();
    for (const THtmlContent* n : ADoc.FlatChildNodes())
        if (!vus.contains(n)) __builtin_trap();
}

void Boites(THtmlDocument& ADoc)
{
    TCanvasFuzz c({0, 0, 300, 1000});
    const TRect dispo{0, 0, 300, 1000};
    for (THtmlContent* n : ADoc.FlatChildNodes()) {
        n->HeriterStyles();
        n->GetRectContenu(dispo, {10, 10});
        n->GetHauteurLigne(16, 6);
        n->LostBottom();
        n->SetDrawBorderRect({5, 5, 100, 40});
        TPoint plume{20, 20};
        int32_t maxDroite = 0;
        n->TracerBorduresSiBesoin(c, plume, maxDroite);
        n->GetZoneRect();
    }
}

// A text run that a finished drawing must have placed: with text to show, in the flow, under
// nothing that hides it or draws its children its own way.
bool DoitEtrePlace(const THtmlContent* ANoeud, bool AMesure)
{
    const auto* i = dynamic_cast<const THtmlInLine*>(ANoeud);
    if (!i || i->InLineType() != TypeHtmlInLine::hiText || i->ClearText().trimmed().isEmpty()) return false;
    for (const THtmlContent* n = ANoeud; n && !n->EstDocument(); n = n->Parent()) {
        if (n->Hidden() || n->MasqueDebordement() || n->TextAngle() % 360 != 0) return false;
        if (const auto* p = dynamic_cast<const THtmlInLine*>(n); p && n != ANoeud) {
            using I = TypeHtmlInLine;
            if (THtmlDocument::TestInLineType(p, {I::hiSelect, I::hiOption, I::hiTextArea, I::hiInput})) return false;
        }
        // A measure tries cells at several widths and does not say when one runs out of its box:
        // text in cells is checked on the painted drawing only.
        if (AMesure && n != ANoeud && THtmlDocument::TestBlockType(n, {TypeHtmlBlock::hbTd, TypeHtmlBlock::hbTh})) return false;
        // A node without a routine is skipped with its content, save the rows and cells that
        // their table lays out.
        using B = TypeHtmlBlock;
        if (n->DrawFunc() == TypeRoutineDessin::rdAucune && n != ANoeud
            && !THtmlDocument::TestBlockType(n, {B::hbTr, B::hbTd, B::hbTh}))
            return false;
    }
    return true;
}

// The two promises of a drawing AWidth pixels wide: nothing measured past it, and "finished"
// only when every run was placed.
void VerifierDessin(const THtmlDocument& ADoc, const TRect& AResultat, const TRect& ARect,
                    const THtmlDocument::TypeDrawErrors& AErreurs, bool AMesure)
{
    if (AResultat.Right > ARect.Right) __builtin_trap();
    if (AErreurs.Contient(THtmlDocument::TypeDrawError::deNotFinished)) return;
    for (const THtmlContent* n : ADoc.FlatChildNodes())
        if (DoitEtrePlace(n, AMesure) && n->Rects().empty()) __builtin_trap();
}

// The page every document is laid out in: narrow and short, so that an input costs little and
// a long text soon runs out of lines.
constexpr TRect Cadre{0, 0, 300, 400};

// Measured, then painted: the two promises checked on both.
void Dessiner(THtmlDocument& ADoc)
{
    TCanvasFuzz c({0, 0, 300, 400});
    THtmlDocument::TypeDrawErrors erreurs;
    const TRect mesure = ADoc.Draw(c, Cadre, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs);
    if (c.Peints() != 0 || mesure.Bottom < 0) __builtin_trap();
    VerifierDessin(ADoc, mesure, Cadre, erreurs, true);
    erreurs = {};
    const TRect dessin = ADoc.Draw(c, Cadre, {}, erreurs);
    VerifierDessin(ADoc, dessin, Cadre, erreurs, false);
    // Painted again as it stands: what was kept answers as the layout did.
    THtmlDocument::TypeDrawErrors encore;
    const TRect redessin = ADoc.Draw(c, Cadre, {}, encore);
    if (!(redessin == dessin) || !(encore == erreurs)) __builtin_trap();
}

// Printed compact in viewer mode, then painted with every field hovered, each field repainted
// alone.
void Survoler(THtmlDocument& ADoc)
{
    TCanvasFuzz c({0, 0, 300, 400});
    THtmlDocument::TypeDrawErrors erreurs;
    using O = THtmlDocument::TypeDrawOption;
    ADoc.Draw(c, Cadre, {O::doPrintMode, O::doCompactMode, O::doViewerMode}, erreurs);
    std::vector<THtmlInLine*> champs;
    for (THtmlContent* n : ADoc.FlatChildNodes())
        if (auto* i = dynamic_cast<THtmlInLine*>(n)) {
            i->SetOver(true);
            champs.push_back(i);
        }
    ADoc.Draw(c, Cadre, {}, erreurs);
    for (THtmlInLine* i : champs) ADoc.ReDrawNode(i);
}

void Toucher(const THtmlDocument& ADoc)
{
    for (int32_t y = 3; y < 400; y += 97)
        for (int32_t x = 3; x < 300; x += 61) {
            THtmlContent* n = nullptr;
            if (ADoc.HitTest(x, y, n) && !n) __builtin_trap();
            THtmlDocument::GetAHrefParent(n);
        }
}

void Interroger(THtmlDocument& ADoc, const QString& ATexte)
{
    Toucher(ADoc);
    std::vector<QString> mots;
    for (const QString& m : ATexte.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        mots.push_back(m.left(3));
        if (mots.size() == 3) break;
    }
    mots.push_back(QStringLiteral("ß"));
    using Ss = THtmlDocument::TypeSearchSensitive;
    const auto marques = ADoc.SearchWords(mots, {});
    ADoc.SearchWords(mots, {Ss::ssCaseSensitive, Ss::ssDiacriticsSensitive});
    Verifier(ADoc);
    if (!marques.empty()) ADoc.ToPlainText(QStringLiteral(" "));
    Dessiner(ADoc);
}

// Each byte a cell: its spans from its bits, now and then far beyond the grid; a row ends on
// some bytes.
QString TableDesOctets(const uint8_t* AData, size_t ATaille)
{
    // Written piece by piece into room taken once: the text is the input's, not the engine's work.
    QString html;
    html.reserve(64 + 60 * 40);
    const auto nombre = [&html](int64_t AValeur) {
        char chiffres[24];
        const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, AValeur).ptr;
        html += QLatin1String(chiffres, qsizetype(fin - chiffres));
    };
    html += u"<table border=\"";
    nombre(ATaille ? AData[0] % 4 : 0);
    html += u"\"><tr>";
    for (size_t i = 0; i < std::min<size_t>(ATaille, 40); ++i) {
        const uint8_t b = AData[i];
        const int32_t ligne = b & 0x80 ? 2147483647 : (b & 7);
        const int32_t colonne = b & 0x40 ? 50 : ((b >> 3) & 3);
        html += u"<td rowspan=\"";
        nombre(ligne);
        html += u"\" colspan=\"";
        nombre(colonne);
        html += u"\">";
        nombre(int64_t(i));
        html += u"</td>";
        if ((b & 0x30) == 0x30) html += u"</tr><tr>";
    }
    html += u"</tr></table>";
    return html;
}

// The window and the viewer every viewer input is shown in: made once, as a program makes the
// viewer it shows one text after another in (SetHTML leaves nothing of the last text behind).
struct TBancVisionneuse
{
    QWidget fenetre;
    TVWHTMLViewer* v;
    QImage rendu{320, 240, QImage::Format_ARGB32_Premultiplied};   // what the window shows, painted again per input

    TBancVisionneuse()
    {
        fenetre.resize(320, 240);
        v = new TVWHTMLViewer(&fenetre);
        v->setGeometry(0, 0, 300, 200);
        fenetre.show();
    }
    // What the actions changed that a new text keeps (the timers they started, the user's zoom
    // and size) goes back as a new viewer has it, and the text goes, so that an input frees what
    // it allocated.
    void Reinitialiser()
    {
        for (int32_t t = TVWCustomHTMLViewer::tmRedimension; t <= TVWCustomHTMLViewer::tmDefilement; ++t)
            v->Timer(TVWCustomHTMLViewer::Minuterie(t))->stop();
        v->Document().SetZoomFactor(1.0f);
        v->setGeometry(0, 0, 300, 200);
        v->SetHTML(QString());
        // the editors (made at their first use) are only hidden: what an input typed or listed in
        // them goes too
        if (QLineEdit* l = v->EditeurLigne()) l->setText(QString());
        // (an empty memo is left as it is: clearing one lays its document out again)
        QPlainTextEdit* m = v->EditeurMemo();
        if (m && (!m->document()->isEmpty() || m->document()->isUndoAvailable() || m->document()->isRedoAvailable()))
            m->clear();
        if (QListWidget* l = v->EditeurListe()) l->clear();
    }
};

TBancVisionneuse& Banc()
{
    // Never destroyed: it would outlive the application at exit.
    static TBancVisionneuse* banc = new TBancVisionneuse;
    return *banc;
}

// The viewer's part of an input: what follows the first "\0\1" is the sequence of actions, four
// bytes each (kind, x, y, extra), the HTML what comes before; without it, the whole input is the
// HTML and its last bytes drive the viewer.
void PiloterVisionneuse(TBancVisionneuse& ABanc, const uint8_t* AData, size_t ATaille)
{
    size_t fin = ATaille, debut = ATaille > 64 ? ATaille - 64 : 0;
    for (size_t i = 0; i + 1 < ATaille; ++i)
        if (AData[i] == 0 && AData[i + 1] == 1) {
            fin = i;
            debut = i + 2;
            break;
        }
    // A page as long as a journal's screenful and a few hundred actions: every action may lay
    // the page out again (a field hovered, a box checked), which must stay within the time-out.
    fin = std::min<size_t>(fin, 64 * 1024);
    TVWHTMLViewer* v = ABanc.v;
    v->SetHTML(QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(fin)));
    QWidget* z = v->Zone();
    auto souris = [](QWidget* W, QEvent::Type T, QPoint P, Qt::MouseButton B, Qt::MouseButtons Bs) {
        QMouseEvent e(T, QPointF(P), W->mapToGlobal(QPointF(P)), B, Bs, Qt::NoModifier);
        QApplication::sendEvent(W, &e);
    };
    const int32_t hauteur = std::max(1, z->height());
    for (size_t i = debut; i + 3 < ATaille && i < debut + 4 * 256; i += 4) {
        const QPoint p(AData[i + 1] * 320 / 256 - 10, int32_t(int64_t(AData[i + 2]) * (hauteur + 20) / 256) - 10);
        const uint8_t extra = AData[i + 3];
        switch (AData[i] % 8) {
        case 0: souris(z, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); break;
        case 1: souris(z, QEvent::MouseButtonPress, p, extra & 1 ? Qt::RightButton : Qt::LeftButton, Qt::LeftButton); break;
        case 2: souris(z, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); break;
        case 3: souris(z, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); break;
        case 4: {
            // A key to whoever has the focus: the viewer or its open editor.
            static constexpr int touches[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End,
                                              Qt::Key_Home,   Qt::Key_Up,     Qt::Key_Down,     Qt::Key_A,      Qt::Key_C,
                                              Qt::Key_0,      Qt::Key_X,      Qt::Key_Backspace, Qt::Key_Tab};
            const int k = touches[extra % std::size(touches)];
            QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : v;
            QKeyEvent e(QEvent::KeyPress, k, extra & 0x80 ? Qt::ControlModifier : Qt::NoModifier,
                        k == Qt::Key_X ? QStringLiteral("x") : QString());
            QApplication::sendEvent(cible, &e);
            break;
        }
        case 5: {
            QWheelEvent e(QPointF(p), QPointF(v->mapToGlobal(p)), QPoint(), QPoint(0, extra & 1 ? 120 : -120), Qt::NoButton,
                          extra & 2 ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(v->viewport(), &e);
            break;
        }
        case 6: v->TraiterMinuterie(TVWCustomHTMLViewer::Minuterie(1 + extra % 6)); break;
        default:
            if (extra & 1) v->SelectionnerTout();
            if (extra & 2) v->ChoisirOption();
            if (extra & 4) v->resize(100 + extra, 80 + extra / 2);
            if (extra & 8) v->FermerEditeur();
            break;
        }
    }
    // The text selected is made of the pieces shown.
    (void)v->GetTexteSelection();
    ABanc.fenetre.render(&ABanc.rendu);
}

// Without an event loop, what the actions queue (paints, deferred deletions) would pile up from
// input to input: delivered here, once the viewer is reset (its timers stopped, its text gone),
// the next input starts from the same state.
void Visionneuse(const uint8_t* AData, size_t ATaille)
{
    TBancVisionneuse& banc = Banc();
    PiloterVisionneuse(banc, AData, ATaille);
    banc.Reinitialiser();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Memory handed out is not filled first: most of an input's time went there. Freed memory
// waits in a quarantine larger than what most inputs allocate, but small enough to be handed
// out again while still mapped and in the caches (the default one made every allocation touch
// fresh pages). Eight frames of where a block was allocated or freed name the culprit;
// unwinding thirty took a fifth of an input. The environment can still ask for more of both.
extern "C" const char* __asan_default_options()
{
    return "max_malloc_fill_size=0:quarantine_size_mb=32:malloc_context_size=8";
}

// Measuring text needs the fonts of an application.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Inputs as large as the engine takes, and the plain schedule (the entropic one spent two
    // thirds of the time on its own bookkeeping), unless the command line says otherwise.
    static std::vector<char*> arguments(*argv, *argv + *argc);
    static char longueurMax[] = "-max_len=1048576";
    static char entropique[] = "-entropic=0";
    const auto absent = [](const char* AOption) {
        return std::none_of(arguments.begin(), arguments.end(),
                            [AOption](const char* a) { return std::strncmp(a, AOption, std::strlen(AOption)) == 0; });
    };
    const bool ajouterLongueur = absent("-max_len="), ajouterEntropie = absent("-entropic=");
    if (ajouterLongueur) arguments.push_back(longueurMax);
    if (ajouterEntropie) arguments.push_back(entropique);
    if (ajouterLongueur || ajouterEntropie) {
        *argc = int(arguments.size());
        arguments.push_back(nullptr);
        *argv = arguments.data();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's own globals (the input devices the mouse events made) are
    // gone before a static application would be.
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
    Banc();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 1024 * 1024) return 0;
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    THtmlDocument d;
    d.SetHTMLString(texte);
    d.PrepareDocument();
    Verifier(d);
    Dessiner(d);
    // One more exercise per input, chosen by its last byte: each input stays cheap and the
    // corpus covers them all.
    switch (ATaille ? AData[ATaille - 1] % 6 : 0) {
    case 0:
        Boites(d);
        break;
    case 1:
        d.AppendDocument(texte);
        Verifier(d);
        Dessiner(d);
        break;
    case 2:
        HTMLVersTexte(texte);
        Survoler(d);
        break;
    case 3:
        Interroger(d, texte);
        break;
    case 5:
        Visionneuse(AData, ATaille);
        break;
    default: {
        THtmlDocument table;
        table.SetHTMLString(TableDesOctets(AData, ATaille));
        Dessiner(table);
        Toucher(table);
        break;
    }
    }
    // The measures the engine kept for the thread go, and those of the fonts: every input
    // starts from the same state, and one that leaves nothing behind is not run again to look
    // for a leak (a third of the inputs were, for the fonts they had measured first).
    THtmlDocument::InvaliderToutesLesMisesEnPage();
    OublierMesuresPolices();
    return 0;
}
