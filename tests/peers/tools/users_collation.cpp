// Peer-check tool: reads lines "<login>\t<name>" (UTF-8) and prints the logins in the users list's
// order by name, then a line "--", then in its order by login, as the list's table compares them.
#include "console/users/TableAffMD_Utilisateurs.h"
#include "core/containers/CollationService.h"
#include "sessions/types/ColonnesUtilisateurs.h"
#include <QCoreApplication>
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    std::vector<TypeAffUtilisateur> lignes;
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        const QStringList champs = QString::fromUtf8(ligne).split(u'\t');
        if (champs.size() != 2) continue;
        TypeAffUtilisateur c;
        c.FNiveauAff = TypeNiveauAffUtilisateur::NA_Utilisateur;
        c.LoginUtilisateur = champs[0];
        c.Utilisateur->Nom = champs[1];
        lignes.push_back(c);
    }
    std::unique_ptr<TTableAffUtilisateur, FreeObjectDeleter> table(NewObject<TTableAffUtilisateur>(nullptr, nullptr, 1));
    for (const TypeColonneUtilisateurs colonne : {TypeColonneUtilisateurs::ColUtilisateurNom, TypeColonneUtilisateurs::ColUtilisateurIdentifiantConnexion}) {
        std::vector<TypeAffUtilisateur> triees = lignes;
        std::stable_sort(triees.begin(), triees.end(), [&](const TypeAffUtilisateur& A, const TypeAffUtilisateur& B) {
            return table->ComparerArticles(A, B, Ordinal(colonne)) < 0;
        });
        for (const TypeAffUtilisateur& c : triees) std::cout << c.LoginUtilisateur.toStdString() << '\n';
        if (colonne == TypeColonneUtilisateurs::ColUtilisateurNom) std::cout << "--\n";
    }
    return 0;
}
