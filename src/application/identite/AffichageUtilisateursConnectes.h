#pragma once
// Display types shared by the screens: the columns of the connected-users list with their
// captions and widths, its display row, and the separator of each duration format.
#include "application/identite/InformationApplication.h"
#include "core/Guid.h"
#include "core/TempsUtc.h"
#include <QStringList>

VW_ENUM(TypeColonneUtilisateurConnecte, uint8_t, TCUC_Poste, TCUC_NomUtil, TCUC_Base, TCUC_Mode, TCUC_EtatCnx,
        TCUC_DureeCnx, TCUC_Appli);

// Empty captions and a width of 80 outside the enumeration.
QString LibelleColonneUtilisateurConnecte(TypeColonneUtilisateurConnecte AColonne);
QString LibelleLongColonneUtilisateurConnecte(TypeColonneUtilisateurConnecte AColonne);
int32_t LargeurColonneUtilisateurConnecte(TypeColonneUtilisateurConnecte AColonne);
// The value of that enumeration name, TCUC_Poste when none has it; and back.
TypeColonneUtilisateurConnecte ColonneUtilisateurConnecteDepuisNom(const QString& AName);
QString NomColonneUtilisateurConnecte(TypeColonneUtilisateurConnecte AColonne);

VW_ENUM(TypeGenreCumulUtilisateurConnecte, uint8_t, gcuc_aucun, gcuc_relais, gcuc_mode);

// One row of the connected-users list.
struct TypeAffUtilisateurConnecte
{
    int32_t ValeurTri = 0;
    bool Visible = false;
    bool Deploye = false;
    bool Deployable = false;
    uint32_t Pere = 0;
    bool ConnexionDirecte = false;
    TGUID IdentifiantPasserelle;
    TGUID IdSession;
    uint32_t IdentUtilisateur = 0;
    TypeGenreApplicationVelloria GenreClient = TypeGenreApplicationVelloria::GAV_Monoposte;
    uint8_t Statut = 0;
    TypeProduitVelloriaWorks Produit = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
    QString Poste;
    QString Espace;
    QString StrVersion;
    QString StrIdentite;
    QString StrBase;
    uint8_t GenreBaseDemandee = 0;
    uint8_t GenreUtilisateur = 0;
    TDateTime HeureConnexion = 0;
    bool ModeExclusif = false;
    bool ModeExclusifVerrouille = false;
    QStringList StrAffiche;   // one text per column
    TypeGenreCumulUtilisateurConnecte GenreCumul = TypeGenreCumulUtilisateurConnecte::gcuc_aucun;
    TypeVersion Version;
};

VW_ENUM(TypeFormatDuree, uint8_t, FD_EnCentiemeHeure, FD_EnHeureStandard, FD_EnHeureAvecDeuxPoints, FD_EnHeureAvecPoint,
        FD_EnSequence);

// The null character outside the enumeration; FD_EnHeureStandard takes the user's time separator.
QChar SeparateurFormatDuree(TypeFormatDuree AFormat);
