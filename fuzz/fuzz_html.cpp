// Arbitrary bytes parsed as an HTML document, as the engine receives the console's texts and
// the servers' messages; the same text converted to plain text and appended to itself. The tree
// must keep its nesting bound and its flat list must index every node once. Every node then
// resolves its inherited styles, computes its box and frames itself on a recording canvas; the
// whole document is laid out and drawn there, measured first and then painted, 300 pixels wide;
// then printed compact in viewer mode, and painted again with every field hovered, each field
// repainted alone. Every document is then hit-tested across its surface and searched for some
// of its words; a table whose row and column spans come from the bytes is laid out and drawn
// the same way.
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <QGuiApplication>
#include <QSet>
#include <cstddef>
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

void Dessiner(THtmlDocument& ADoc)
{
    TRecordingCanvas c({0, 0, 300, 1000});
    THtmlDocument::TypeDrawErrors erreurs;
    const TRect mesure = ADoc.Draw(c, {0, 0, 300, 1000}, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs);
    if (!c.Primitives().empty() || mesure.Bottom < 0) __builtin_trap();
    ADoc.Draw(c, {0, 0, 300, 1000}, {}, erreurs);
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 65536) return 0;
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
