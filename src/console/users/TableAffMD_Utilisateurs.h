#pragma once
// The rows of the users list and the display table's binding that its screen derives from: sorted
// on FValeurTri, a tree of heading rows and their users (visibility FVisible, parent
// FChampParente, expansion FDeployee), a row known by its user and its heading (two reference
// fields, so the screen's table writes and reads the reference numbers itself).
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "baseutilisateurs/Utilisateur.h"
#include "core/containers/HashMap.h"
#include "security/TypeLoginChiffre.h"
#include "serialisation/types/DeclarationRecord.h"

#include <QString>
#include <cstdint>

VW_ENUM(TypeNiveauAffUtilisateur, uint8_t, NA_Rubrique, NA_Utilisateur);

struct TypeAffUtilisateur
{
    uint32_t                  FValeurTri = 0;
    TypeNiveauAffUtilisateur  FNiveauAff = TypeNiveauAffUtilisateur::NA_Rubrique;
    bool                      FDeployee = false;
    bool                      FVisible = false;
    uint32_t                  FChampParente = 0;   // the heading row holding a user row; 0 not grouped
    uint32_t                  NumeroUtilisateur = 0;
    uint32_t                  NumeroRubrique = 0;  // 0: no heading
    TypeUtilisateur           Utilisateur;
    bool                      EstDesactive = false;
    int32_t                   OrdreFctUtilisateur = 0;
    QString                   LoginUtilisateur;
    QString                   StrMotDePasseVisu;
    TypeMotDePasseChiffre     MotDePasseSaisi;
    QString                   StrNomPrenom;
    bool                      EstSuperviseur = false;
    QString                   IdentifiantCas;
    QString                   IdentifiantLdap;
    QString                   IdentifiantWsFed;
    QString                   IdentifiantSaml;
    QString                   StrVille;
    QString                   StrRegion;
    QString                   StrPays;
    QString                   StrCumul;
    // the text of each heading, by family number; copies share it until one writes
    THashMap<uint32_t, QString> Rubriques;
};
VW_RECORD(TypeAffUtilisateur, FValeurTri, FNiveauAff, FDeployee, FVisible, FChampParente, NumeroUtilisateur,
          NumeroRubrique, Utilisateur, EstDesactive, OrdreFctUtilisateur, LoginUtilisateur, StrMotDePasseVisu,
          MotDePasseSaisi, StrNomPrenom, EstSuperviseur, IdentifiantCas, IdentifiantLdap, IdentifiantWsFed,
          IdentifiantSaml, StrVille, StrRegion, StrPays, StrCumul, Rubriques)

class TTableAffUtilisateur_ : public TTableAff<TypeAffUtilisateur>
{
    VW_CLASS(TTableAffUtilisateur_, TTableAff_)
public:
    explicit TTableAffUtilisateur_(TypeFiltre AProcEstSelectionnable = {})
        : inherited(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), QStringLiteral("FChampParente"), QString(),
                    QStringLiteral("FDeployee"),
                    QStringList{QStringLiteral("NumeroUtilisateur"), QStringLiteral("NumeroRubrique")},
                    std::move(AProcEstSelectionnable))
    {
    }
};
