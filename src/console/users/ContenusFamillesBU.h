#pragma once
// The families of the user base and the headings of one family, as the families editor lists,
// creates, renames and deletes them. The rows are read from the in-memory user base; every change
// goes to the server through the base's services, and the rows are read back from the base
// afterwards (the server's command flow has changed it by then).
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "baseutilisateurs/FamilleBU.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "serialisation/types/DeclarationRecord.h"

#include <QString>
#include <cstdint>

struct TypeAffFamilleBU
{
    uint32_t FValeurTri = 0;
    uint32_t NumeroFamille = 0;
    QString Nom;
    TypeGenresFamillesBU GenresFamilles;
    QString StrGenres;   // filled on demand
};
VW_RECORD(TypeAffFamilleBU, FValeurTri, NumeroFamille, Nom, GenresFamilles, StrGenres)

struct TypeAffSousFamilleBU
{
    uint32_t FValeurTri = 0;
    uint32_t NumeroSousFamille = 0;
    QString Nom;
};
VW_RECORD(TypeAffSousFamilleBU, FValeurTri, NumeroSousFamille, Nom)

class TTableAffFamillesBU : public TTableAff<TypeAffFamilleBU>
{
    VW_CLASS(TTableAffFamillesBU, TTableAff_)
public:
    explicit TTableAffFamillesBU(IGestionBaseUtilisateurs* AGestionBaseUTI);

    int32_t ComparerPourTri(const TypeAffFamilleBU& A, const TypeAffFamilleBU& B) override;
    QString GetTexteChampStd(uint32_t ANumero, const TypeAffFamilleBU& AContenu, int32_t ACol) override;
    bool Completer(TypeAffFamilleBU& AContenu, int32_t ACol) override;

    // Every family of the base again.
    void Configurer();
    // The row of a family of the base; its display number, 0 when the family is not there.
    uint32_t AjouterFamille(uint32_t ANumeroFamille);

    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUTI;
};

class TTableAffSousFamillesBU : public TTableAff<TypeAffSousFamilleBU>
{
    VW_CLASS(TTableAffSousFamillesBU, TTableAff_)
public:
    explicit TTableAffSousFamillesBU(IGestionBaseUtilisateurs* AGestionBaseUTI);

    int32_t ComparerPourTri(const TypeAffSousFamilleBU& A, const TypeAffSousFamilleBU& B) override;
    QString GetTexteChampStd(uint32_t ANumero, const TypeAffSousFamilleBU& AContenu, int32_t ACol) override;
    bool Completer(TypeAffSousFamilleBU& AContenu, int32_t ACol) override;

    // The headings of that family.
    void Configurer(uint32_t ANumeroFamille);
    uint32_t AjouterSousFamille(uint32_t ANumeroSousFamille);

    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUTI;
    uint32_t FNumeroFamille = 0;
};

class TContenuFamillesBU : public TContenuSelecAff<TypeAffFamilleBU>
{
    VW_CLASS(TContenuFamillesBU, TContenuSelec)
public:
    TContenuFamillesBU(TTableAffFamillesBU* ATable, IGestionBaseUtilisateurs* AGestionBaseUTI);

    TTableAffFamillesBU* Table() const { return static_cast<TTableAffFamillesBU*>(GetTableAff()); }

    bool TraiterException(int32_t AMode, const std::exception& AException) override;
    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes, QString& AMessage) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    void CreerArticle(const TypeAffFamilleBU& AContenu, uint32_t& ANumero) override;
    void ValiderSaisieCellule(uint32_t ANumero, const TypeAffFamilleBU& AContenu, int32_t AColonne) override;
    bool SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       TypeAffFamilleBU& AContenu) override;

    // The families of the selected lines, in the selection's order.
    QList<uint32_t> NumerosFamilles(const TypeLignesSelec& ALignes);

private:
    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUTI;
};

class TContenuSousFamillesBU : public TContenuSelecAff<TypeAffSousFamilleBU>
{
    VW_CLASS(TContenuSousFamillesBU, TContenuSelec)
public:
    TContenuSousFamillesBU(TTableAffSousFamillesBU* ATable, IGestionBaseUtilisateurs* AGestionBaseUTI);

    TTableAffSousFamillesBU* Table() const { return static_cast<TTableAffSousFamillesBU*>(GetTableAff()); }

    bool TraiterException(int32_t AMode, const std::exception& AException) override;
    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes, QString& AMessage) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    void CreerArticle(const TypeAffSousFamilleBU& AContenu, uint32_t& ANumero) override;
    void ValiderSaisieCellule(uint32_t ANumero, const TypeAffSousFamilleBU& AContenu, int32_t AColonne) override;
    bool SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       TypeAffSousFamilleBU& AContenu) override;

    QList<uint32_t> NumerosSousFamilles(const TypeLignesSelec& ALignes);

private:
    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUTI;
};

// Leading and trailing characters up to the space removed.
QString SansBlancsAuxBoutsBU(const QString& ATexte);
// The in-place entry of a name over a content cell: Tab and Enter end it; False when the entry
// was abandoned or left only blanks.
bool SaisirNomDansCelluleBU(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, int32_t ALongueurMax, QString& ANom);
