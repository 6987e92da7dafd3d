// Prints the profiles' rights catalogue and the fixed sets as the program holds them, and applies
// the decoding, the re-encoding and the keeping write to the sets read on standard input, so that
// a script can check every bit with its own arithmetic.
//
// Output lines: "masque <kind> <hex>", "defaut <kind> <hex>",
// "ligne <enumeration> <value> <name> <kind> <bit>[,<bit>]" (bits of the row's Booleans; none for
// a heading). For each input line "<hex> <Boolean>": "recode <hex>" (decoded then encoded again)
// and "ecrit <hex>" (the stored set with that Boolean toggled, as the rights manager writes it).
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include <cstdio>
#include <iostream>
#include <set>
#include <string>

namespace {

QString Hex(const TypeEnsembleDroits& E)
{
    return QString::fromLatin1(DroitsEnOctets(E).toHex());
}

const char* Genre(TypeGenreLigneDroitAdmin G)
{
    switch (G) {
    case TypeGenreLigneDroitAdmin::GLDA_Titre: return "titre";
    case TypeGenreLigneDroitAdmin::GLDA_Droit: return "droit";
    case TypeGenreLigneDroitAdmin::GLDA_SousDroit: return "sous-droit";
    }
    return "?";
}

} // namespace

int main()
{
    using A = TypeGenreAutorisation;
    for (A a : {A::GA_Admin, A::GA_Modif, A::GA_ModifRestreinte, A::GA_Consult}) {
        std::printf("masque %s %s\n", qPrintable(NomValeur(a)), qPrintable(Hex(DroitsFonctionnelsAdminMaximum(uint8_t(a)))));
        std::printf("defaut %s %s\n", qPrintable(NomValeur(a)), qPrintable(Hex(DroitsFonctionnelsAdminParDefaut(uint8_t(a)))));
    }
    // an enumeration shared by two categories is printed once
    std::set<std::string> vues;
    for (TypeUtilisateurCategorie c : {TypeUtilisateurCategorie::TUC_Admin, TypeUtilisateurCategorie::TUC_Modif, TypeUtilisateurCategorie::TUC_Consult})
        for (const TypeSectionDroitsAdmin& s : SectionsDroitsAdmin(c)) {
            if (!vues.insert(s.Enumeration).second) continue;
            for (size_t v = 0; v < s.Lignes.size(); ++v) {
                const TypeLigneDroitAdmin& l = s.Lignes[v];
                QStringList bits;
                for (int32_t champ : {int32_t(l.Champ), int32_t(l.Champ2)})
                    if (champ >= 0) bits << QString::number(MembreDuDroit(champ));
                std::printf("ligne %s %d %s %s %s\n", s.Enumeration, int(v), l.Libelle.Nom, Genre(l.Genre()),
                            qPrintable(bits.join(u',')));
            }
        }
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        const QStringList mots = QString::fromStdString(ligne).split(u' ', Qt::SkipEmptyParts);
        if (mots.size() != 2) continue;
        TypeEnsembleDroits stocke;
        OctetsEnDroits(QByteArray::fromHex(mots[0].toLatin1()), stocke);
        const TypeDroitsFonctionnelsAdmin avant = EnsembleEnDroitsFonctionnels(stocke);
        TypeDroitsFonctionnelsAdmin apres = avant;
        const int32_t champ = mots[1].toInt();
        apres[champ] = !apres[champ];
        std::printf("recode %s\n", qPrintable(Hex(DroitsFonctionnelsEnEnsemble(avant))));
        std::printf("ecrit %s\n", qPrintable(Hex(AppliquerDroitsFonctionnels(stocke, avant, apres))));
    }
    return 0;
}
