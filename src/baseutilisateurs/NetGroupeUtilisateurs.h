#pragma once
// The user groups in the ".profils" file: the current record and the five older layouts, the
// rights per client kind and the creation origin that old groups get, the reset of the
// administration origin, and the renaming of old groups (with the accounts that conversion adds).
#include "baseutilisateurs/NetXiBaseUtilisateurs.h"
#include "database/base/NetXi.h"

struct TypeNetGroupeUtilisateurs
{
    uint32_t Ident = 0;
    QString Nom;
    uint32_t Autorisations = 0;
    TypeConnexionAutoriseeGenreClientMetier ConnexionAutorisee{};
    TypeDroitsGenreClientMetier Droits;
    bool DeconnexionAuto = false;
    uint32_t DelaiDeconnexion = 0;
    TypeOrigineCreationGroupeUtilisateur OrigineCreation = TypeOrigineCreationGroupeUtilisateur::OCGU_Utilisateur;
};
VW_RECORD_INVOCABLE(TypeNetGroupeUtilisateurs, Ident, Nom, Autorisations, ConnexionAutorisee, Droits, DeconnexionAuto,
                    DelaiDeconnexion, OrigineCreation)

struct TypeNetGroupeUtilisateursAvant_3_0_1
{
    uint32_t Ident = 0;
    QString Nom;
    uint32_t Autorisations = 0;
    QByteArray Droits;
    bool DeconnexionAuto = false;
    uint32_t DelaiDeconnexion = 0;
};
VW_RECORD_INVOCABLE(TypeNetGroupeUtilisateursAvant_3_0_1, Ident, Nom, Autorisations, Droits, DeconnexionAuto, DelaiDeconnexion)

struct TypeNetGroupeUtilisateursAvant_3_0_2
{
    uint32_t Ident = 0;
    QString Nom;
    uint32_t Autorisations = 0;
    QByteArray Droits;
    bool DeconnexionAuto = false;
    uint32_t DelaiDeconnexion = 0;
    uint32_t IdentLiveEdu = 0;
};
VW_RECORD_INVOCABLE(TypeNetGroupeUtilisateursAvant_3_0_2, Ident, Nom, Autorisations, Droits, DeconnexionAuto, DelaiDeconnexion,
                    IdentLiveEdu)

struct TypeNetGroupeUtilisateursAvant_4_0_0
{
    uint32_t Ident = 0;
    QString Nom;
    uint32_t Autorisations = 0;
    QByteArray Droits;
    bool DeconnexionAuto = false;
    uint32_t DelaiDeconnexion = 0;
    uint32_t IdentLiveEdu = 0;
    QByteArray DroitsOKT;
};
VW_RECORD_INVOCABLE(TypeNetGroupeUtilisateursAvant_4_0_0, Ident, Nom, Autorisations, Droits, DeconnexionAuto, DelaiDeconnexion,
                    IdentLiveEdu, DroitsOKT)

struct TypeNetGroupeUtilisateursAvant_4_0_2
{
    uint32_t Ident = 0;
    QString Nom;
    uint32_t Autorisations = 0;
    TypeConnexionAutoriseeGenreClientMetier ConnexionAutorisee{};
    TypeDroitsGenreClientMetier Droits;
    bool DeconnexionAuto = false;
    uint32_t DelaiDeconnexion = 0;
    uint32_t IdentLiveEdu = 0;
};
VW_RECORD_INVOCABLE(TypeNetGroupeUtilisateursAvant_4_0_2, Ident, Nom, Autorisations, ConnexionAutorisee, Droits,
                    DeconnexionAuto, DelaiDeconnexion, IdentLiveEdu)

struct TypeNetGroupeUtilisateursAvant_8_0_4
{
    uint32_t Ident = 0;
    QString Nom;
    uint32_t Autorisations = 0;
    TypeConnexionAutoriseeGenreClientMetier ConnexionAutorisee{};
    TypeDroitsGenreClientMetier Droits;
    bool DeconnexionAuto = false;
    uint32_t DelaiDeconnexion = 0;
    uint32_t IdentO365 = 0;
    TypeOrigineCreationGroupeUtilisateur OrigineCreation = TypeOrigineCreationGroupeUtilisateur::OCGU_Utilisateur;
};
VW_RECORD_INVOCABLE(TypeNetGroupeUtilisateursAvant_8_0_4, Ident, Nom, Autorisations, ConnexionAutorisee, Droits,
                    DeconnexionAuto, DelaiDeconnexion, IdentO365, OrigineCreation)

// Every groups reader: the common fields, then the post-read action when the item has one.
class TNetGroupeUtilisateursLecteur : public TNetXiBaseUtilisateurs
{
    VW_CLASS(TNetGroupeUtilisateursLecteur, TNetXiBaseUtilisateurs)
public:
    using TNetXiBaseUtilisateurs::TNetXiBaseUtilisateurs;
    TActionPostLectureArticle* ActionOrigineAdministration = nullptr;   // owned by the item
    // Its instantiator gives the action again when it takes the item back.
    void MettreDeCote() override
    {
        TNetXiBaseUtilisateurs::MettreDeCote();
        ActionOrigineAdministration = nullptr;
    }

protected:
    void LireCommun(uint32_t AIdent, const QString& ANom, uint32_t AAutorisations, bool ADeconnexionAuto,
                    uint32_t ADelaiDeconnexion, TypeGroupeUtilisateurs& AMemoire);
    // The origin of a layout below 4.0.2, from the authorisation and, for the product in France
    // or Italy, from the group's name.
    TypeOrigineCreationGroupeUtilisateur OrigineDeduite(const TypeGroupeUtilisateurs& AGroupe) const;
    TypeProduitVelloriaWorks ProduitFichier() const;
};

template <typename TFichier>
class TNetGroupeUtilisateursType : public TNetGroupeUtilisateursLecteur
{
public:
    using TNetGroupeUtilisateursLecteur::TNetGroupeUtilisateursLecteur;
    RefPtr<ISerialisateurParametre> GetSerialisateurArticle(const TypeInfosArticle&) override
    {
        return CreerSerialisateurArticle<TFichier>();
    }
    RefPtr<IResultat> ArticleVersMemoire(const void* AFichier, void* AMemoire, int32_t) override
    {
        RefPtr<IErreur> r;
        LireArticleFichier(r, *static_cast<const TFichier*>(AFichier), *static_cast<TypeGroupeUtilisateurs*>(AMemoire));
        return r;
    }
    RefPtr<IResultat> ArticleVersFichier(const void* AMemoire, void* AFichier, int32_t, uint32_t) override
    {
        RefPtr<IErreur> r;
        EcrireArticleFichier(r, *static_cast<const TypeGroupeUtilisateurs*>(AMemoire), *static_cast<TFichier*>(AFichier));
        return r;
    }
    virtual void LireArticleFichier(RefPtr<IErreur>& AResultat, const TFichier& AFichier, TypeGroupeUtilisateurs& AMemoire) = 0;
    virtual void EcrireArticleFichier(RefPtr<IErreur>&, const TypeGroupeUtilisateurs&, TFichier&)
    {
        throw EExceptionSerialisationArticle(QStringLiteral("Format de lecture seule : ") + ClassName());
    }
};

#define VW_NET_GROUPES(Classe, Fichier)                                                                                    \
    class Classe : public TNetGroupeUtilisateursType<Fichier>                                                              \
    {                                                                                                                      \
        VW_CLASS(Classe, TNetGroupeUtilisateursLecteur)                                                                    \
    public:                                                                                                                \
        using TNetGroupeUtilisateursType<Fichier>::TNetGroupeUtilisateursType;                                             \
        void LireArticleFichier(RefPtr<IErreur>& AResultat, const Fichier& AFichier, TypeGroupeUtilisateurs& AMemoire) override;

VW_NET_GROUPES(TNetGroupeUtilisateursAvant_3_0_1, TypeNetGroupeUtilisateursAvant_3_0_1)
};
VW_NET_GROUPES(TNetGroupeUtilisateursAvant_3_0_2, TypeNetGroupeUtilisateursAvant_3_0_2)
};
VW_NET_GROUPES(TNetGroupeUtilisateursAvant_4_0_0, TypeNetGroupeUtilisateursAvant_4_0_0)
};
VW_NET_GROUPES(TNetGroupeUtilisateursAvant_4_0_2, TypeNetGroupeUtilisateursAvant_4_0_2)
};
VW_NET_GROUPES(TNetGroupeUtilisateursAvant_8_0_4, TypeNetGroupeUtilisateursAvant_8_0_4)
};
VW_NET_GROUPES(TNetGroupeUtilisateurs, TypeNetGroupeUtilisateurs)
    void EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeGroupeUtilisateurs& AMemoire,
                              TypeNetGroupeUtilisateurs& AFichier) override;
};
#undef VW_NET_GROUPES

// After each group read from a file below 5.0.1: an administration origin becomes a user's.
class TActionModificationOrigineCreationGroupeAdministration : public TActionPostLectureArticle
{
public:
    using TActionPostLectureArticle::TActionPostLectureArticle;
    RefPtr<IErreur> Executer(uint32_t ANumeroArticle) override;
};

// Once after a whole base below 6.0.0.0 is read: the old groups of education assistants and
// psychologists take their current names, and their two accounts are made when missing.
class TConvertisseurGroupeUtilisateurAvant6_0_0_0 : public TAvecInterfaces<TObjetInterfacable, IConvertisseurPostLecture>
{
    VW_CLASS(TConvertisseurGroupeUtilisateurAvant6_0_0_0, TObjetInterfacable)
public:
    explicit TConvertisseurGroupeUtilisateurAvant6_0_0_0(TBaseXiUTI* ABaseXi) : inherited(false), FBaseXi(ABaseXi) {}
    // The accounts made are listed in the answer (the conversion's report).
    RefPtr<IErreur> TraiterPostLecture() override;

private:
    // The account of that login and name, unless one exists; its number, 0 when none was made.
    uint32_t CreerCompte(const QString& ALogin, const QString& ANom, uint32_t AGroupe, QStringList& ARapport);

    TBaseXiUTI* FBaseXi;
};

// Whole-name comparison that ignores the case of the letters A to Z only.
bool MemeNomSansCasseAscii(const QString& A, const QString& B);
// The renaming patterns, searched anywhere in a name (UTF-16, Unicode case folding).
extern const char16_t* const MotifAssistantsEducation;
extern const char16_t* const MotifPsychologuesEN;
bool NomCorrespond(const char16_t* AMotif, const QString& ANom);

struct TInstanciateurGroupeUtilisateurs
{
    static TNetXi* Instancier(TNetBase* ANetBase, int32_t ATailleMoyenne, bool ACacheServeurOptimise);
};
