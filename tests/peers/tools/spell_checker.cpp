// Peer tool of the spell checker. Arguments: the user's folder, then a command:
//   check    the text on standard input: one rejected word per line
//   suggest  one word per input line: its suggestions, separated by '|'
//   add      one word per input line, added to the user's words of fr-FR
//   editor   one word per input line, added to the fr-FR file as the dictionaries' editor writes
//            it (a "#LID" header line kept first)
#include "core/system/DictionnairesUtilisateur.h"
#include "platform/SpellChecker.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) return 2;
    const auto fabrique = SpellChecking::CreateSpellCheckerFactory({{}, QString::fromLocal8Bit(argv[1])});
    if (!fabrique) return 3;
    const auto correcteur = fabrique->CreateSpellChecker(QStringLiteral("fr-FR"));
    if (!correcteur) return 4;
    QTextStream entree(stdin);
    QTextStream sortie(stdout);
    const QString commande = QString::fromLocal8Bit(argv[2]);
    if (commande == u"editor") {
        std::unique_ptr<TFileDicObj, FreeObjectDeleter> d(NewObject<TFileDicObj>());
        d->FilePath = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("fr-FR/default.dic"));
        QDir().mkpath(QFileInfo(d->FilePath).absolutePath());
        d->ReloadDic();
        if (d->DicFileHeaderLangID.isEmpty()) d->DicFileHeaderLangID = QStringLiteral("#LID 1036");
        QString mot;
        while (entree.readLineInto(&mot)) d->FileLines.Add(mot.trimmed());
        d->SaveDic();
        return 0;
    }
    if (commande == u"check") {
        const QString texte = entree.readAll();
        for (const auto& e : correcteur->ComprehensiveCheck(texte))
            if (e.Action == SpellChecking::CorrectiveAction::GetSuggestions) sortie << texte.mid(e.StartIndex, e.Length) << '\n';
        return 0;
    }
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        if (commande == u"suggest") sortie << correcteur->Suggest(ligne).join(u'|') << '\n';
        else if (commande == u"add" && !correcteur->Add(ligne)) return 5;
    }
    return 0;
}
