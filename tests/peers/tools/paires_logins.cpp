// For each pair of the login table given as argument, creates the first login in a users table
// and tells whether the table takes the second as the same login: "egal" or "different", one
// line per pair, in the table's order.
#include "baseutilisateurs/Utilisateur.h"
#include "core/containers/CollationService.h"
#include "database/TablesClientServeur_testsupport.h"
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) return 2;
    for (const QString& ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = ligne.split(QLatin1Char('\t'));
        if (c.size() < 2) return 2;
        RefPtr<TFournisseurEssai> fournisseur(NewObject<TFournisseurEssai>());
        TTable<TXiPaysBU> pays(NewObject<TXiPaysBU>());
        TTable<TXiRegionBU> regions(NewObject<TXiRegionBU>());
        TTable<TXiVilleBU> villes(NewObject<TXiVilleBU>());
        TTable<TXiUtilisateur> utilisateurs(NewObject<TXiUtilisateur>(pays.get(), regions.get(), villes.get()));
        utilisateurs->SetFournisseurChiffreurs(fournisseur.Get());
        utilisateurs->DeclarerReferences();
        bool egal = false;
        for (int32_t i = 0; i < 2; ++i) {
            TypeUtilisateur u{};
            utilisateurs->ValeursParDefaut(u);
            u.SecretAuthentification.Login = TypeLoginChiffre::Create(c[i]);
            u.Nom = QStringLiteral("Nom%1").arg(i);
            try {
                utilisateurs->CreerAvecControle(u);
            } catch (const EExceptionCreationImpossible&) {
                egal = true;
            }
        }
        std::printf("%s\n", egal ? "egal" : "different");
    }
    return 0;
}
