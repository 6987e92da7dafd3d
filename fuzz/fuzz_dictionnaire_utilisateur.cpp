// Arbitrary bytes as a user spelling dictionary file: no line comes out empty or with a line
// break, and the words written back are read again the same, header included.
#include "core/system/DictionnairesUtilisateur.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    static QTemporaryDir dossier;
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    TFileDicObj::TypeCodage codage;
    for (const QString& l : LignesDictionnaire(octets, codage))
        if (l.isEmpty() || l.contains(u'\n') || l.contains(u'\r')) std::abort();

    const QString chemin = dossier.filePath(QStringLiteral("default.dic"));
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) std::abort();
    f.close();
    std::unique_ptr<TFileDicObj, FreeObjectDeleter> lu(NewObject<TFileDicObj>());
    lu->FilePath = chemin;
    lu->ReloadDic();
    lu->SaveDic();
    std::unique_ptr<TFileDicObj, FreeObjectDeleter> relu(NewObject<TFileDicObj>());
    relu->FilePath = chemin;
    relu->ReloadDic();
    if (relu->FileLines.Mots() != lu->FileLines.Mots() || relu->DicFileHeaderLangID != lu->DicFileHeaderLangID)
        std::abort();
    return 0;
}
