// Writes and reads saved import formats as the user-import screens do.
// Usage: peer_tool_format_import ecrire <file> | lire <file>
// ecrire: the format the screens collect (text source settings, product options and the users'
// correspondence), plus a node "ESSAI" of awkward texts; lire: the leaves of a format as JSON
// (path -> text of the value), exit code 1 when the file is not a format.
#include "baseutilisateurs/import/GestionFormatImportExportDesUtilisateurs.h"
#include "baseutilisateurs/import/ImportExportSauvegardeFormat.h"
#include "baseutilisateurs/import/ViewImportUtilisateurs.h"
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QByteArray mode = argv[1];
    QFile fichier(QString::fromLocal8Bit(argv[2]));
    if (mode == "ecrire") {
        std::unique_ptr<TViewImportBaseUtilisateurs, FreeObjectDeleter> vueBase(
            NewObject<TViewImportBaseUtilisateurs>(nullptr, nullptr, nullptr));
        vueBase->SetTableActive(0);
        TViewImportSimulationUtilisateurs vueSource;
        vueSource.ViewSourceTxt()->SetSeparateurChamps(u';');
        TCorrespondanceImport correspondance(true);
        TImportExport* import = vueBase->Table();
        correspondance.Associer(QStringLiteral("Nom de famille"), import->GetChampParNomRef(QStringLiteral("Nom")));
        correspondance.Associer(QStringLiteral("Identifiant"), import->GetChampParNomRef(QStringLiteral("Login")));
        correspondance.Associer(QStringLiteral("Colonne ignorée"), nullptr);
        TProprietes format;
        TImportExportSauvegardeFormat().CollecterLesParametresDImport(vueBase.get(), &vueSource, &correspondance, format);
        format.Ajouter(QStringLiteral("ESSAI.Texte"), QStringLiteral("Prénom & <élève> \"q\" 'a'\tfin ☃ 😀"));
        format.Ajouter(QStringLiteral("ESSAI.Entier"), -42);
        format.AjouterBlob(QStringLiteral("ESSAI.Octets"), "\x00\x01\xFF", 3);
        if (!fichier.open(QIODevice::WriteOnly)) return 3;
        fichier.write(TGestionFormatImportExportDesUtilisateurs::EnOctets(format));
        return 0;
    }
    if (!fichier.open(QIODevice::ReadOnly)) return 3;
    TProprietes format;
    if (!TGestionFormatImportExportDesUtilisateurs::LireOctets(fichier.readAll(), format)) return 1;
    QJsonObject feuilles;
    for (const TProprietes::TypeCoupleEnumere& c : format) {
        const TProprietes::TypeValeurProp& v = c.ValeurProp;
        QString texte;
        switch (v.TypeProp) {
        case TProprietes::TypeTypeProp::tvString: texte = v.VersString(); break;
        case TProprietes::TypeTypeProp::tvInteger: texte = QString::number(v.VersInteger()); break;
        case TProprietes::TypeTypeProp::tvBoolean: texte = v.VersBoolean() ? QStringLiteral("true") : QStringLiteral("false"); break;
        case TProprietes::TypeTypeProp::tvBlob: texte = QString::fromLatin1(v.VBuffer.toHex()); break;
        default: texte = QStringLiteral("?"); break;
        }
        feuilles.insert(c.PathProp, texte);
    }
    const QByteArray sortie = QJsonDocument(feuilles).toJson(QJsonDocument::Compact);
    fwrite(sortie.constData(), 1, size_t(sortie.size()), stdout);
    return 0;
}
