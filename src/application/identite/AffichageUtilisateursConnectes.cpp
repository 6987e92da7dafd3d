#include "application/identite/AffichageUtilisateursConnectes.h"
#include "core/ResourceString.h"
#include <QLocale>

VW_RESOURCESTRING(SColonnePoste, "Poste");
VW_RESOURCESTRING(SColonneUtilisateur, "Utilisateur");
VW_RESOURCESTRING(SColonneBase, "Base");
VW_RESOURCESTRING(SColonneMode, "Mode");
VW_RESOURCESTRING(SColonneEtat, "État");
VW_RESOURCESTRING(SColonneDuree, "Durée");
VW_RESOURCESTRING(SColonneAppli, "Appli.");
VW_RESOURCESTRING(SColonneApplicationConnectee, "Application connectée");

namespace {

struct TypeColonne
{
    const TResourceString* Libelle;
    const TResourceString* LibelleLong;
    int32_t Largeur;
};

const TypeColonne* Colonne(TypeColonneUtilisateurConnecte AColonne)
{
    static const TypeColonne colonnes[] = {
        {&SColonnePoste, &SColonnePoste, 130}, {&SColonneUtilisateur, &SColonneUtilisateur, 150},
        {&SColonneBase, &SColonneBase, 170},   {&SColonneMode, &SColonneMode, 70},
        {&SColonneEtat, &SColonneEtat, 150},   {&SColonneDuree, &SColonneDuree, 55},
        {&SColonneAppli, &SColonneApplicationConnectee, 85}};
    static_assert(std::size(colonnes) == TraitsEnum<TypeColonneUtilisateurConnecte>::Nombre);
    const auto o = size_t(AColonne);
    return o < std::size(colonnes) ? &colonnes[o] : nullptr;
}

} // namespace

QString LibelleColonneUtilisateurConnecte(TypeColonneUtilisateurConnecte AColonne)
{
    const TypeColonne* c = Colonne(AColonne);
    return c ? LoadResString(*c->Libelle) : QString();
}

QString LibelleLongColonneUtilisateurConnecte(TypeColonneUtilisateurConnecte AColonne)
{
    const TypeColonne* c = Colonne(AColonne);
    return c ? LoadResString(*c->LibelleLong) : QString();
}

int32_t LargeurColonneUtilisateurConnecte(TypeColonneUtilisateurConnecte AColonne)
{
    const TypeColonne* c = Colonne(AColonne);
    return c ? c->Largeur : 80;
}

TypeColonneUtilisateurConnecte ColonneUtilisateurConnecteDepuisNom(const QString& AName)
{
    for (int32_t o = TraitsEnum<TypeColonneUtilisateurConnecte>::Min; o <= TraitsEnum<TypeColonneUtilisateurConnecte>::Max; ++o) {
        const auto c = static_cast<TypeColonneUtilisateurConnecte>(o);
        if (NomValeur(c) == AName) return c;
    }
    return TypeColonneUtilisateurConnecte::TCUC_Poste;
}

QString NomColonneUtilisateurConnecte(TypeColonneUtilisateurConnecte AColonne)
{
    return NomValeur(AColonne);
}

QChar SeparateurFormatDuree(TypeFormatDuree AFormat)
{
    switch (AFormat) {
    case TypeFormatDuree::FD_EnCentiemeHeure: return u',';
    case TypeFormatDuree::FD_EnHeureStandard: {
        // the separator the user's time format puts between hours and minutes
        const QString f = QLocale().timeFormat(QLocale::ShortFormat);
        for (QChar c : f)
            if (!c.isLetter()) return c;
        return u':';
    }
    case TypeFormatDuree::FD_EnHeureAvecDeuxPoints: return u':';
    case TypeFormatDuree::FD_EnHeureAvecPoint: return u'.';
    case TypeFormatDuree::FD_EnSequence: return u',';
    }
    return QChar();
}
