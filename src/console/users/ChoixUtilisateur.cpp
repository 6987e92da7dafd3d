/*
 * Runs two modal pickers, one for a user's status and one for a profile's kind of authorisation;
 * each returns a bool and hands the choice back through its reference parameter. In the status
 * picker the line number is the shared key: the captions, the hints, the glyphs,
 * LigneStatutUtilisateur and the last switch must all agree on what 0, 1 and 2 stand for. The
 * second picker depends in the same way on the order of its three captions.
 */
#include "console/users/ChoixUtilisateur.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "core/ResourceString.h"

#include <QFontMetrics>
#include <QPointer>
#include <memory>

VW_RESOURCESTRING(SStatutSuperAdministrateur, "Superadministrateur");
VW_RESOURCESTRING(SStatutAdministrateurBase, "Administrateur de base");
VW_RESOURCESTRING(SStatutUtilisateur, "Utilisateur");
VW_RESOURCESTRING(SHintSuperAdministrateur,
                  "Utilisateur qui a des droits sur le contrôleur notamment celui d'administrer les utilisateurs et "
                  "toutes les bases de données dont il est administrateur.");
VW_RESOURCESTRING(SHintAdministrateurBase,
                  "Utilisateur qui a des droits d'administration sur les bases de données pour lesquelles il "
                  "appartient au groupe « Administration »");
VW_RESOURCESTRING(SHintUtilisateur,
                  "Utilisateur qui a des droits en consultation et/ou en modification en fonction des droits de son "
                  "groupe");
VW_RESOURCESTRING(SCaptionStatutUtilisateur, "Statut de l'utilisateur");
VW_RESOURCESTRING(SCaptionGenreAutorisation, "Transformer en ...");
VW_RESOURCESTRING(SGenreAdministration, "Administration");
VW_RESOURCESTRING(SGenreModification, "Modification");
VW_RESOURCESTRING(SGenreConsultation, "Consultation");

// The glyph is chosen by line number alone, so the cases must follow the order of the captions
// built in ChoisirStatutUtilisateur. Another column or line gets an empty character.
TypeInfoChar TContenuSelecEnumStatutUtilisateur::GetCaractereCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                                                     TypeOptionsAffichageImageCellule& AOptions)
{
    if (AColonne != 0) return TypeInfoChar::Empty();
    TypeCodeChar code = 0;
    switch (ALigne) {
    case 0: code = GlypheSuperAdministrateur; break;
    case 1: code = GlypheAdministrateurBase; break;
    case 2: code = GlypheUtilisateur; break;
    default: return TypeInfoChar::Empty();
    }
    AOptions.HAlign = TAlignment::taLeftJustify;
    return TypeInfoChar::CreateBasic(code, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand);
}

int32_t LigneStatutUtilisateur(TypeFonctionUtilisateur AFonction)
{
    switch (AFonction) {
    case TypeFonctionUtilisateur::FU_SuperAdministrateur: return 0;
    case TypeFonctionUtilisateur::FU_AdminBasePotentiel: return 1;
    default: return 2;
    }
}

// AFonction gives the starting line and is written only in the last switch, so a cancelled dialog
// leaves it unchanged.
bool ChoisirStatutUtilisateur(TypeFonctionUtilisateur& AFonction)
{
    // 1
    const QStringList lignes{LoadResString(SStatutSuperAdministrateur), LoadResString(SStatutAdministrateurBase),
                             LoadResString(SStatutUtilisateur)};
    const QStringList hints{LoadResString(SHintSuperAdministrateur), LoadResString(SHintAdministrateurBase),
                            LoadResString(SHintUtilisateur)};
    // Declared before the dialog's releaser, so it is destroyed after the dialog that was handed
    // its raw pointer.
    const std::unique_ptr<TContenuSelecEnumStatutUtilisateur, FreeObjectDeleter> contenu(
        NewObject<TContenuSelecEnumStatutUtilisateur>(lignes, hints, QList<TGraphic*>{}, QList<TypeInfoChar>{}, QString()));
    // 2: the dialog belongs to the foreground form, which may free it under the run
    QPointer<TVWSelec> dialogue(TVWSelec::CreateSurRect(LoadResString(SCaptionStatutUtilisateur), TRect{}));
    struct TLiberation
    {
        // A reference to the QPointer, which Qt clears when the dialog dies: if the owner has
        // already freed it, data() is null and the delete does nothing.
        QPointer<TVWSelec>& D;
        ~TLiberation() { delete D.data(); }
    } liberation{dialogue};
    // Measured with the list's own font, so that the width suits the captions as displayed.
    const QFontMetrics mesure(dialogue->Liste()->font());
    int32_t plusLarge = 0;
    for (const QString& l : lignes) plusLarge = std::max(plusLarge, int32_t(mesure.horizontalAdvance(l)));
    // the glyph stands beside the text: the measure of the enumeration keeps its room too
    const int32_t largeur = std::max(plusLarge + ScaleSelonDPI(30), contenu->GetLargeurIdeale(dialogue->Liste()));
    // 3
    using OL = TypeOptionListeSelec;
    const int32_t ligne = dialogue->ChoisirDansContenuSimple(
        contenu.get(), 3, LigneStatutUtilisateur(AFonction), -1,
        {TypeOptionSelec::cSelecModale, TypeOptionSelec::cSelecResizeable},
        {OL::cSelecSansSeparateurColonne, OL::cSelecSansParseur, OL::cSelecSelectionVideNonValidable,
         OL::cSelecSansBoutonRecherche},
        largeur);
    // 4
    switch (ligne) {
    case 0: AFonction = TypeFonctionUtilisateur::FU_SuperAdministrateur; return true;
    case 1: AFonction = TypeFonctionUtilisateur::FU_AdminBasePotentiel; return true;
    case 2: AFonction = TypeFonctionUtilisateur::FU_UtilisateurBase; return true;
    default: return false;
    }
}

bool ChoisirGenreAutorisation(TypeGenreAutorisation& AGenre)
{
    // Set before the dialog opens: the caller's incoming value is not used as a starting choice.
    AGenre = TypeGenreAutorisation::GA_Modif;
    TRect position;
    const int32_t r = TSaisieStd::SaisirEnumerationAvecRetourPosition(
        LoadResString(SCaptionGenreAutorisation),
        {LoadResString(SGenreAdministration), LoadResString(SGenreModification), LoadResString(SGenreConsultation)}, {},
        {}, {}, -1, -1, {TypeOptionSelec::cSelecModale}, {}, position, nullptr);
    // r is the position in the captions passed above, so reordering them means reordering these
    // cases.
    switch (r) {
    case 0: AGenre = TypeGenreAutorisation::GA_Admin; return true;
    case 1: AGenre = TypeGenreAutorisation::GA_Modif; return true;
    case 2: AGenre = TypeGenreAutorisation::GA_Consult; return true;
    default: return false;
    }
}
