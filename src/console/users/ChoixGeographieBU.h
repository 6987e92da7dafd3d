#pragma once
// The country, region and city choosers of the users list: a selection dialog over the in-memory
// table of the user base, in name order under a first line that stands for no value; entries are
// created, renamed and deleted in place, each change sent to the server through the table's
// service. The three contents are one design on three record types.
#include "CommunProduits/Affichage/selecaff/VWSelecXiType.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/PaysBU.h"

#include <QStringList>

// What differs between the three tables.
struct TypeDescriptionLieuBU
{
    QString Titre;          // the dialog's caption
    QString LigneSpeciale;  // the first line
    QStringList TitresColonnes;
    QList<int32_t> Largeurs;
    QList<int32_t> LongueursMax;
    QString Doublon;
    QString SuppressionPartielle;   // %0:s: the number of candidates
    QString UnEchec;
    QString PlusieursEchecs;        // after "j/n "
    QString Refus;                  // %0:s (when present): the number of selected lines
};

template <typename T>
class TContenuSelecLieuBU : public TContenuSelecXiEditable<T>
{
    VW_CLASSE_INTERMEDIAIRE(TContenuSelecLieuBU)

protected:
    using inherited = TContenuSelecXiEditable<T>;

public:
    // ANumeroInitial 0: nothing chosen.
    TContenuSelecLieuBU(TBaseXiUTI* ABase, TXiClientServeur<T>* ATable, TIndexComparaison_* AIndexNom, uint32_t ANumeroInitial,
                        TypeDescriptionLieuBU ADescription);

    const TypeDescriptionLieuBU& Description() const { return FDescription; }

    bool TraiterException(int32_t AMode, const std::exception& AException) override;
    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes, QString& AMessage) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    bool EstValidable(TListeSelec* AListe, const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees) override;
    void GetTexteChampStd(QString& ATexte, uint32_t ANumero, const T& AContenu, int32_t AColonne) override;
    bool EnregistrerArticle(const T& AContenu, uint32_t ANumero, int32_t ALigne) override;
    void ValiderSaisieCellule(uint32_t ANumero, const T& AContenu, int32_t AColonne) override;
    bool SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       T& AContenu) override;

    // The field of a column; nil for another column.
    virtual QString* Champ(T& AContenu, int32_t AColonne) = 0;
    // The article that has that name (or nationality, column 2 of the countries); 0 when none.
    virtual uint32_t Chercher(int32_t AColonne, const QString& AValeur) = 0;
    virtual void EnvoyerModification(uint32_t ANumero, int32_t AColonne, const QString& AValeur) = 0;
    virtual RefPtr<IResultat> EnvoyerSuppression(const QList<uint32_t>& ANumeros) = 0;

protected:
    TBaseXiUTI* FBase;
    TXiClientServeur<T>* FTable;
    TypeDescriptionLieuBU FDescription;
};

class TContenuSelecPays : public TContenuSelecLieuBU<TypePaysBU>
{
    VW_CLASS(TContenuSelecPays, TContenuSelecXi)
public:
    TContenuSelecPays(TBaseXiUTI* ABase, uint32_t ANumeroInitial);
    void CreerArticle(const TypePaysBU& AContenu, uint32_t& ANumero) override;
    bool EnregistrerArticle(const TypePaysBU& AContenu, uint32_t ANumero, int32_t ALigne) override;
    QString* Champ(TypePaysBU& AContenu, int32_t AColonne) override;
    uint32_t Chercher(int32_t AColonne, const QString& AValeur) override;
    void EnvoyerModification(uint32_t ANumero, int32_t AColonne, const QString& AValeur) override;
    RefPtr<IResultat> EnvoyerSuppression(const QList<uint32_t>& ANumeros) override;
};

class TContenuSelecRegionBU : public TContenuSelecLieuBU<TypeRegionBU>
{
    VW_CLASS(TContenuSelecRegionBU, TContenuSelecXi)
public:
    TContenuSelecRegionBU(TBaseXiUTI* ABase, uint32_t ANumeroInitial);
    void CreerArticle(const TypeRegionBU& AContenu, uint32_t& ANumero) override;
    QString* Champ(TypeRegionBU& AContenu, int32_t AColonne) override;
    uint32_t Chercher(int32_t AColonne, const QString& AValeur) override;
    void EnvoyerModification(uint32_t ANumero, int32_t AColonne, const QString& AValeur) override;
    RefPtr<IResultat> EnvoyerSuppression(const QList<uint32_t>& ANumeros) override;
};

class TContenuVilleBU : public TContenuSelecLieuBU<TypeVilleBU>
{
    VW_CLASS(TContenuVilleBU, TContenuSelecXi)
public:
    TContenuVilleBU(TBaseXiUTI* ABase, uint32_t ANumeroInitial);
    void CreerArticle(const TypeVilleBU& AContenu, uint32_t& ANumero) override;
    QString* Champ(TypeVilleBU& AContenu, int32_t AColonne) override;
    uint32_t Chercher(int32_t AColonne, const QString& AValeur) override;
    void EnvoyerModification(uint32_t ANumero, int32_t AColonne, const QString& AValeur) override;
    RefPtr<IResultat> EnvoyerSuppression(const QList<uint32_t>& ANumeros) override;
};

// The list of a chooser as the dialog declares it: the table's columns, all editable on lines and
// on the creation line, one title row, the special first line.
void PreparerListeLieuBU(TListeSelec* AListe, TContenuSelecXi* AContenu, const TypeDescriptionLieuBU& ADescription);
TypeOptionsListeSelec OptionsListeLieuBU();

// Run the dialog from ANumero; True when validated: ANumero is then the chosen article, 0 for the
// first line, unchanged when nothing was chosen.
bool ChoisirPaysBU(TBaseXiUTI* ABase, uint32_t& ANumero);
bool ChoisirRegionBU(TBaseXiUTI* ABase, uint32_t& ANumero);
bool ChoisirVilleBU(TBaseXiUTI* ABase, uint32_t& ANumero);
