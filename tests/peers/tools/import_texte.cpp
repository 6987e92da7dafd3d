// Reads a file as a delimited text import source and prints its tuples as JSON: for each tuple,
// its line number and its values. Usage: peer_tool_import_texte <file> <separator> [utf8|ansi]
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "core/Stream.h"
#include "core/text/Encoding.h"
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    TFileStream flux(QString::fromLocal8Bit(argv[1]), ModesFichier::fmOpenRead);
    TEncoding* encodage = argc > 3 && QByteArray(argv[3]) == "utf8" ? TEncoding::UTF8() : nullptr;
    TOptionsFormatImportExport options;
    TSourceImportTxt source(&flux, QString::fromUtf8(argv[2]).at(0), 0, &options, encodage);
    TCorrespondanceImport correspondance(true);
    source.InitialiserSource();
    QJsonArray tuples;
    while (source.ProchainTupleImport()) {
        QStringList valeurs;
        source.GetEntreeCourante(valeurs);
        source.ImporterTuple(&correspondance);
        tuples.append(QJsonObject{{QStringLiteral("ligne"), source.GetNumeroEntreeCourante()},
                                  {QStringLiteral("valeurs"), QJsonArray::fromStringList(valeurs)}});
    }
    const QByteArray sortie = QJsonDocument(tuples).toJson(QJsonDocument::Compact);
    fwrite(sortie.constData(), 1, size_t(sortie.size()), stdout);
    return 0;
}
