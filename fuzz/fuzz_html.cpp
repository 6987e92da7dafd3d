// Arbitrary bytes parsed as an HTML document, as the engine receives the console's texts and
// the servers' messages; the same text converted to plain text and appended to itself. The tree
// must keep its nesting bound and its flat list must index every node once. Every node then
// resolves its inherited styles, computes its box and frames itself on a recording canvas; the
// whole document is laid out and drawn there, measured first and then painted, 300 pixels wide;
// then printed compact in viewer mode, and painted again with every field hovered, each field
// repainted alone. Every drawing keeps within the width it was given, and one that says it is
// finished has placed every text run it had to place. Every document is then hit-tested across
// its surface and searched for some of its words; a table whose row and column spans come from
// the bytes is laid out and drawn the same way. Inputs up to 1 MiB: the engine's own bounds
// keep a large text from exhausting the process.
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <QGuiApplication>
#include <QSet>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>
#include <cstdint>

namespace {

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
    TRecordingCanvas c({0, 0, 300, 1000});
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
bool DoitEtrePlace(const THtmlContent* ANoeud)
{
    const auto* i = dynamic_cast<const THtmlInLine*>(ANoeud);
    if (!i || i->InLineType() != TypeHtmlInLine::hiText || i->ClearText().trimmed().isEmpty()) return false;
    for (const THtmlContent* n = ANoeud; n && !n->EstDocument(); n = n->Parent()) {
        if (n->Hidden() || n->MasqueDebordement() || n->TextAngle() % 360 != 0) return false;
        if (const auto* p = dynamic_cast<const THtmlInLine*>(n); p && n != ANoeud) {
            using I = TypeHtmlInLine;
            if (THtmlDocument::TestInLineType(p, {I::hiSelect, I::hiOption, I::hiTextArea, I::hiInput})) return false;
        }
        if (n->DrawFunc() == TypeRoutineDessin::rdAucune && n != ANoeud && !n->EstBloc()) return false;
    }
    return true;
}

// The two promises of a drawing AWidth pixels wide: nothing measured past it, and "finished"
// only when every run was placed.
void VerifierDessin(const THtmlDocument& ADoc, const TRect& AResultat, const TRect& ARect,
                    const THtmlDocument::TypeDrawErrors& AErreurs)
{
    if (AResultat.Right > ARect.Right) __builtin_trap();
    if (AErreurs.Contient(THtmlDocument::TypeDrawError::deNotFinished)) return;
    for (const THtmlContent* n : ADoc.FlatChildNodes())
        if (DoitEtrePlace(n) && n->Rects().empty()) __builtin_trap();
}

void Dessiner(THtmlDocument& ADoc)
{
    TRecordingCanvas c({0, 0, 300, 1000});
    THtmlDocument::TypeDrawErrors erreurs;
    const TRect cadre{0, 0, 300, 1000};
    const TRect mesure = ADoc.Draw(c, cadre, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs);
    if (!c.Primitives().empty() || mesure.Bottom < 0) __builtin_trap();
    VerifierDessin(ADoc, mesure, cadre, erreurs);
    const TRect dessin = ADoc.Draw(c, cadre, {}, erreurs);
    VerifierDessin(ADoc, dessin, cadre, erreurs);
    using O = THtmlDocument::TypeDrawOption;
    ADoc.Draw(c, {0, 0, 300, 1000}, {O::doPrintMode, O::doCompactMode, O::doViewerMode}, erreurs);
    std::vector<THtmlInLine*> champs;
    for (THtmlContent* n : ADoc.FlatChildNodes())
        if (auto* i = dynamic_cast<THtmlInLine*>(n)) {
            i->Over = true;
            champs.push_back(i);
        }
    ADoc.Draw(c, {0, 0, 300, 1000}, {}, erreurs);
    for (THtmlInLine* i : champs) ADoc.ReDrawNode(i);
}

void Interroger(THtmlDocument& ADoc, const QString& ATexte)
{
    for (int32_t y = 3; y < 1000; y += 97)
        for (int32_t x = 3; x < 300; x += 61) {
            THtmlContent* n = nullptr;
            if (ADoc.HitTest(x, y, n) && !n) __builtin_trap();
            THtmlDocument::GetAHrefParent(n);
        }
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
    QString html = QStringLiteral("<table border=\"%1\"><tr>").arg(ATaille ? AData[0] % 4 : 0);
    for (size_t i = 0; i < std::min<size_t>(ATaille, 120); ++i) {
        const uint8_t b = AData[i];
        const int32_t ligne = b & 0x80 ? 2147483647 : (b & 7);
        const int32_t colonne = b & 0x40 ? 99999 : ((b >> 3) & 3);
        html += QStringLiteral("<td rowspan=\"%1\" colspan=\"%2\">%3</td>").arg(ligne).arg(colonne).arg(i);
        if ((b & 0x30) == 0x30) html += QStringLiteral("</tr><tr>");
    }
    return html + QStringLiteral("</tr></table>");
}

} // namespace

// Measuring text needs the fonts of an application.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Inputs as large as the engine takes, unless the command line says otherwise.
    static std::vector<char*> arguments(*argv, *argv + *argc);
    static char longueurMax[] = "-max_len=1048576";
    if (std::none_of(arguments.begin(), arguments.end(), [](const char* a) { return std::strncmp(a, "-max_len=", 9) == 0; })) {
        arguments.push_back(longueurMax);
        *argc = int(arguments.size());
        arguments.push_back(nullptr);
        *argv = arguments.data();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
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
    Boites(d);
    d.AppendDocument(texte);
    Verifier(d);
    HTMLVersTexte(texte);
    Interroger(d, texte);
    THtmlDocument table;
    table.SetHTMLString(TableDesOctets(AData, ATaille));
    Dessiner(table);
    Interroger(table, QStringLiteral("1 2"));
    return 0;
}
