// Drives the directory source against a server and prints what it reads as JSON. The account
// comes from VW_LDAP_LOGIN and VW_LDAP_MDP (empty login: the session's Kerberos ticket).
// Usage: peer_tool_annuaire classes <url> <base>
//        peer_tool_annuaire champs <url> <base> <class>...
//        peer_tool_annuaire lignes <url> <base> <size limit> <filter> <attribute>...
//        peer_tool_annuaire filtre <url> <base> <class>...   (entries of the classes, their uid)
//        peer_tool_annuaire saisi <url> <base> <size limit> <typed filter> <attribute>...
//                                           (the import dialog's filter of the typed text)
// VW_LDAP_CHIFFREMENT: 0 LDAPS, 1 StartTLS (the default), 2 none; VW_LDAP_EN_CLAIR=1: a plain bind
// confirmed.
// A failure prints {"erreur": message} and ends with 3.
#include "baseutilisateurs/import/SourceImportLDAP.h"
#include "testing/ProgressionRelevee.h"
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <cstdio>

namespace {

void Ecrire(const QJsonDocument& ADocument)
{
    const QByteArray sortie = ADocument.toJson(QJsonDocument::Compact);
    fwrite(sortie.constData(), 1, size_t(sortie.size()), stdout);
}

QStringList Arguments(int argc, char** argv, int ADebut)
{
    QStringList r;
    for (int i = ADebut; i < argc; ++i) r.append(QString::fromUtf8(argv[i]));
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    const QByteArray commande = argv[1];
    const QString login = qEnvironmentVariable("VW_LDAP_LOGIN");
    TSourceImportLDAP source(login, qEnvironmentVariable("VW_LDAP_MDP"), QString::fromUtf8(argv[2]),
                             QString::fromUtf8(argv[3]), QString());
    source.SetConnexionAnonyme(login.isEmpty());
    if (qEnvironmentVariableIsSet("VW_LDAP_CHIFFREMENT"))
        source.SetChiffrement(TypeChiffrementLDAP(qEnvironmentVariableIntValue("VW_LDAP_CHIFFREMENT")));
    source.SetLiaisonEnClairConfirmee(qEnvironmentVariable("VW_LDAP_EN_CLAIR") == QLatin1String("1"));
    try {
        if (commande == "classes") {
            QStringList classes;
            source.ListerObjectClasses(classes);
            Ecrire(QJsonDocument(QJsonArray::fromStringList(classes)));
        } else if (commande == "champs") {
            source.InitialiserListeChamps(Arguments(argc, argv, 4));
            QJsonArray champs;
            for (const TypeChampSelection& c : source.TousLesChampsSource()) champs.append(QJsonArray{c.Table, c.Champs});
            Ecrire(QJsonDocument(QJsonObject{{QStringLiteral("offre"), champs},
                                             {QStringLiteral("choisis"), QJsonArray::fromStringList(source.GetListeChamps())}}));
        } else if (commande == "lignes" || commande == "filtre" || commande == "saisi") {
            QStringList colonnes;
            if (commande == "lignes" || commande == "saisi") {
                if (argc < 6) return 2;
                source.SetNombreLignes(atoi(argv[4]));
                const QString filtre = QString::fromUtf8(argv[5]);
                source.SetFiltre(commande == "saisi" ? TSourceImportLDAP::FiltreSaisi(filtre) : filtre);
                colonnes = Arguments(argc, argv, 6);
            } else {
                source.SetFiltre(TSourceImportLDAP::FiltreDesClasses(Arguments(argc, argv, 4), QString()));
                colonnes = {QStringLiteral("uid")};
            }
            source.SetListeChamps(colonnes);
            RefPtr<TProgressionRelevee> progression(NewObject<TProgressionRelevee>());
            progression->Valeur = progression->Max = -1;   // -1: never told
            // without a progress to show (the dialog's dry run), the rows are used as they come
            if (qEnvironmentVariableIsEmpty("VW_LDAP_SANS_PROGRESSION")) source.SetProgression(progression.Get());
            source.InitialiserSource();
            const int32_t max = progression->Max;
            std::unique_ptr<TCorrespondanceImport> correspondance;
            source.InitialiserCorrespondance(correspondance);
            QJsonArray lignes;
            QJsonArray numeros;
            while (source.ProchainTupleImport()) {
                QStringList valeurs;
                source.GetEntreeCourante(valeurs);
                source.ImporterTuple(correspondance.get());
                numeros.append(source.GetNumeroEntreeCourante());
                lignes.append(QJsonArray::fromStringList(valeurs));
            }
            source.FinaliserSource();
            Ecrire(QJsonDocument(QJsonObject{{QStringLiteral("max"), max},
                                             {QStringLiteral("numeros"), numeros},
                                             {QStringLiteral("filtre"), source.Filtre()},
                                             {QStringLiteral("lignes"), lignes}}));
        } else {
            return 2;
        }
    } catch (const std::exception& e) {
        const QString message = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).Message()
                                                                     : QString::fromUtf8(e.what());
        Ecrire(QJsonDocument(QJsonObject{{QStringLiteral("erreur"), message}}));
        return 3;
    }
    return 0;
}
