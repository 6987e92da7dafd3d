// A list panel whose cells hold awkward texts (spaces, quotes, tabs, line breaks, accents),
// two fixed bottom rows of totals under it.
//   list_csv_export files <dir>: writes cells.json (the header and cell texts, then the bottom
//     rows' fields), clipboard.txt (the copy of the whole list, UTF-8) and index.txt (the quick
//     search's lines, space-separated, each ended by CR LF).
//   list_csv_export x11: prints "attendu <hex of the UTF-8 export text>", shows the panel with
//     the grid focused, prints "pret <X window>", and keeps the clipboard until its standard
//     input closes; after each change of the clipboard it prints "copie".
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/listsupport/LigneCSV.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

const QStringList Titres{"Nom", "Ville natale", "Remarque"};
const QList<QStringList> Cellules{
    {"Anne", "Lyon", "simple"},
    {"Paul Henri", "Saint-Étienne", "dit \"bonjour\""},
    {"Zoé", "Nice\tPort", "deux\r\nlignes"},
    {"", "\"\"", "fin"},
};
const QList<QStringList> Totaux{{"Total", "3", "12\t5"}, {"Moyenne", "1", "4"}};

class TColonneTexte : public TInfoColonne
{
public:
    TColonneTexte(const QString& ANom, int32_t AIndex) : TInfoColonne(ANom, 120, QString()), FIndex(AIndex)
    {
        TitreCourt = Titres[AIndex];
        Autorisee = true;
    }
    void DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState) override
    {
        const int32_t r = ARow - Liste()->FixedRows();
        if (r >= 0 && r < Cellules.size()) Ecrire(ARect, Cellules[r][FIndex]);
    }
    void DessinerFixedBottomRowTitre(int32_t, int32_t ARow, const TRect& ARect, TListOkTDrawState) override
    {
        Ecrire(ARect, Totaux[ARow][0]);
    }
    void DessinerFixedBottomRow(int32_t ACol, int32_t ARow, const TRect& ARect, TListOkTDrawState) override
    {
        if (ACol >= 0 && ACol + 1 < Totaux[ARow].size()) Ecrire(ARect, Totaux[ARow][ACol + 1]);
    }

private:
    void Ecrire(const TRect& ARect, const QString& ATexte)
    {
        if (!ATexte.isEmpty()) Liste()->Dessin().GetCanvas().TextRect(ARect, ARect.Left + 2, ARect.Top + 2, ATexte);
    }
    int32_t FIndex;
};

void Remplir(TVWSkinListe& AListe)
{
    for (int32_t i = 0; i < Titres.size(); ++i) AListe.AjouterColonne(new TColonneTexte(QStringLiteral("C%1").arg(i), i));
    AListe.SetFixedCols(0);
    AListe.AffecterNombreLignes(int32_t(Cellules.size()), 0, 0);
    AListe.SetNombreFixedBottomRows(int32_t(Totaux.size()));
    AListe.SetColonneTitreFixedBottomRows(1);
}

bool Ecrire(const QString& AChemin, const QByteArray& AOctets)
{
    QFile f(AChemin);
    return f.open(QIODevice::WriteOnly) && f.write(AOctets) == AOctets.size();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    TVWSkinListe liste;
    liste.resize(500, 300);
    Remplir(liste);

    if (mode == "files" && argc > 2) {
        const QString dossier = QString::fromLocal8Bit(argv[2]);
        // appended, not braced: braces around one array would copy it for one compiler and nest it for another
        QJsonArray lignes;
        lignes.append(QJsonArray::fromStringList(Titres));
        for (const QStringList& l : Cellules) lignes.append(QJsonArray::fromStringList(l));
        for (const QStringList& l : Totaux) lignes.append(QJsonArray::fromStringList(l));
        liste.CopierCSV(false);
        const QStringList index = liste.Liste()->ExporterLignes(QLatin1Char(' '), &liste, {}, nullptr, -1, false, false);
        const bool ok = Ecrire(dossier + QStringLiteral("/cells.json"), QJsonDocument(lignes).toJson()) &&
                        Ecrire(dossier + QStringLiteral("/clipboard.txt"), QGuiApplication::clipboard()->text().toUtf8()) &&
                        Ecrire(dossier + QStringLiteral("/index.txt"), TexteLignesCSV(index).toUtf8());
        return ok ? 0 : 1;
    }
    if (mode != "x11") return 2;

    const QStringList lignes = liste.Liste()->ExporterLignes(QLatin1Char('\t'), &liste, {}, nullptr, -1, false, false);
    std::printf("attendu %s\n", TexteLignesCSV(lignes).toUtf8().toHex().constData());
    std::fflush(stdout);
    liste.setGeometry(50, 50, 500, 300);
    liste.show();
    liste.activateWindow();
    liste.Liste()->setFocus();
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &app, [] {
        std::printf("copie\n");
        std::fflush(stdout);
    });
    QTimer::singleShot(300, &liste, [&] {
        liste.activateWindow();
        liste.Liste()->setFocus();
        std::printf("pret %llu\n", static_cast<unsigned long long>(liste.winId()));
        std::fflush(stdout);
    });
    QSocketNotifier entree(0, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, &app, [&] {
        char c[256];
        if (read(0, c, sizeof c) <= 0) app.quit();
    });
    return app.exec();
}
