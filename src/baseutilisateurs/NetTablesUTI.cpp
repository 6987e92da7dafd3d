/*
 * Converts the records of the user base between file and memory: assignments, servers, families,
 * notifications and the smaller tables. A file record points at another by Ident, a memory record
 * by table number, so read methods use VersNumero and write methods VersIdent. Bases below version
 * 4 hold server profiles, which become data servers; their old identifiers go into a translation
 * that the old assignments need, so profiles must be read first. Data servers also have reserved
 * values kept on the base and a state section after the article count. The instantiators at the
 * end pair each table with its reader, name and version.
 */
#include "baseutilisateurs/NetTablesUTI.h"
#include "core/ResourceString.h"
#include "core/containers/VWFactoryGUID.h"
#include "database/DictionnaireConvertisseurs.h"
#include "database/base/NetBase.h"
#include <algorithm>

// Each text has one %s, and each call of Format in these methods gives exactly one name for it.
VW_RESOURCESTRING(SArticleInexistantPourLeGenre, "Article %s inexistant pour le genre");
VW_RESOURCESTRING(SPortsIllisibles, "Port illisible pour le serveur %s");
VW_RESOURCESTRING(SProfilNonConverti, "Le profil serveur %s n'a pas pu devenir un serveur de données");

// Key of the translation from old profile identifiers to data server identifiers. The profile
// instantiator registers it, the profile reader fills it and the old assignment reader looks it
// up, so the three must use this same constant.
const QString NomConvertisseurProfilServeur = QStringLiteral("ProfilServeurEnServeurDonnees");

namespace {

// Gives the base or raises, so callers use the result without a test for null. A missing base
// therefore ends the conversion by an exception and not by an error of the article.
TBaseXiUTI* Base(const TNetXiBaseUtilisateurs* AItem)
{
    TBaseXiUTI* b = AItem->BaseUTI();
    if (!b) throw Exception(QStringLiteral("Base des utilisateurs absente"));
    return b;
}

// The table that a kind of family element designates (users, groups of users), nil for another kind.
TXiClientServeur_* TableElementFamille(TBaseXiUTI* ABase, uint8_t AGenre)
{
    // The kind is compared as the raw byte of the file, before any conversion to the enumeration,
    // so a value unknown to this code reaches the null return and the caller can report it.
    if (AGenre == uint8_t(TypeGenreFamilleBU::GFBU_Utilisateur)) return ABase->XiUtilisateur();
    if (AGenre == uint8_t(TypeGenreFamilleBU::GFBU_GroupeUtilisateurs)) return ABase->XiGroupeUtilisateurs();
    return nullptr;
}

// The same number or identifier can exist in both tables, so the kind must be known before the
// reference is resolved. Any kind other than GU_ServeurDonnees means the users' table.
TXiClientServeur_* TableUtilisateurExpediteur(TBaseXiUTI* ABase, TypeGenreUtilisateur AGenre)
{
    // The cast gives both branches a common type: the two table classes are different pointer
    // types and the conditional operator would not join them by itself.
    return AGenre == TypeGenreUtilisateur::GU_ServeurDonnees ? static_cast<TXiClientServeur_*>(ABase->XiUtilisateurServeurDonnees())
                                                              : ABase->XiUtilisateur();
}

// Old publication parameters; an unreadable port is 0 and an error of the article.
TypeParametresPublication DepuisV1(TNetXiBaseUtilisateurs* AItem, const TypeParametresPublicationV1& AV1, const QString& ANom,
                                   RefPtr<IErreur>& AResultat)
{
    bool lisibles = true;
    TypeParametresPublication p = AV1.Convertir(lisibles);
    // an empty text is no port; any other text outside 0..65535 is an error, never its low bits
    uint16_t port = 0;
    // This pass only looks for errors, the values returned are those of Convertir. Blank text is
    // skipped; "70000" is reported and not turned into 4464, its low 16 bits. The loop stops at
    // the first bad text, so an article with three bad ports gets one error.
    for (const QString* t : {&AV1.PortTcpEcoute, &AV1.PortTcpAdmin, &AV1.PortTcpPublic})
        if (!t->trimmed().isEmpty() && !TypeParametresPublicationV1::PortDepuisTexte(*t, port)) {
            AItem->AjouterErreurConversionLecture(AResultat, Format(LoadResString(SPortsIllisibles), {ANom}));
            break;
        }
    return p;
}

} // namespace

// ---- assignments

void TNetAffectationUtilisateur::LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetAffectationUtilisateur& AFichier,
                                                    TypeAffectationUtilisateur& AMemoire)
{
    TBaseXiUTI* b = Base(this);
    AMemoire.Ident = AFichier.Ident;
    // The three links are independent: one may be empty or unresolved while the others are kept,
    // and all report into the same AResultat.
    AMemoire.NumeroServeurDonnees = VersNumero(b->XiServeurDonnees(), AFichier.IdentServeurDonnees, false, AResultat);
    AMemoire.NumeroUtilisateur = VersNumero(b->XiUtilisateur(), AFichier.IdentUtilisateur, false, AResultat);
    AMemoire.NumeroGroupeUtilisateurs = VersNumero(b->XiGroupeUtilisateurs(), AFichier.IdentGroupeUtilisateurs, false, AResultat);
    // The flag is not written by EcrireArticleFichier, so an assignment comes back as synchronised
    // whatever it was when the base was saved.
    AMemoire.Synchronise = true;
}

void TNetAffectationUtilisateur::EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeAffectationUtilisateur& AMemoire,
                                                      TypeNetAffectationUtilisateur& AFichier)
{
    TBaseXiUTI* b = Base(this);
    AFichier.Ident = AMemoire.Ident;
    // Mirror of the read: the same three tables in the same roles and the same flag. A change of
    // table on one side would make the identifiers point into the wrong table on the other.
    AFichier.IdentServeurDonnees = VersIdent(b->XiServeurDonnees(), AMemoire.NumeroServeurDonnees, false, AResultat);
    AFichier.IdentUtilisateur = VersIdent(b->XiUtilisateur(), AMemoire.NumeroUtilisateur, false, AResultat);
    AFichier.IdentGroupeUtilisateurs = VersIdent(b->XiGroupeUtilisateurs(), AMemoire.NumeroGroupeUtilisateurs, false, AResultat);
}

void TNetAffectationUtilisateurAvant_4_0_0::LireArticleFichier(RefPtr<IErreur>& AResultat,
                                                               const TypeNetAffectationUtilisateurAvant_4_0_0& AFichier,
                                                               TypeAffectationUtilisateur& AMemoire)
{
    // The dictionary belongs to the base. The cast gives null when the item's base is of another
    // type, which is then treated like a missing dictionary.
    TNetBase* base = dynamic_cast<TNetBase*>(NetBase());
    TDictionnaireConvertisseurs* d = base ? base->Convertisseurs() : nullptr;
    // Without the translation the server identifier cannot be understood, as it is that of a
    // profile and not of a data server. The article is abandoned before any field of the memory
    // record is set.
    if (!d || !d->ContainsKey(NomConvertisseurProfilServeur)) {
        AResultat = AbandonLectureArticle(QString());
        return;
    }
    TBaseXiUTI* b = Base(this);
    AMemoire.Ident = AFichier.Ident;
    // Two steps are needed. If profile 7 became the data server with Ident 12, the translation
    // gives 12 for 7, and VersNumero then finds the number of server 12 in the table. Passing 7
    // directly could designate an unrelated server.
    const uint32_t serveur = d->Translater(NomConvertisseurProfilServeur, AFichier.IdentServeurDonnees);
    AMemoire.NumeroServeurDonnees = VersNumero(b->XiServeurDonnees(), serveur, false, AResultat);
    AMemoire.NumeroUtilisateur = VersNumero(b->XiUtilisateur(), AFichier.IdentUtilisateur, false, AResultat);
    AMemoire.NumeroGroupeUtilisateurs = VersNumero(b->XiGroupeUtilisateurs(), AFichier.IdentGroupeUtilisateurs, false, AResultat);
    AMemoire.Synchronise = true;
}

// ---- server profiles

RefPtr<IResultat> TNetProfilServeurAvant_4_0_0::LireDonnee(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    // No table: each profile is read here, then turned into a data server.
    RefPtr<IErreur> erreur;
    // Articles are counted from 1, and a count of 0 reads nothing and returns null, which means no
    // error. Errors are gathered in one object, so a profile that fails does not stop the ones
    // after it.
    for (int32_t i = 1; i <= NombreArticles(); ++i) {
        if (AFormateur->LireCardinal() != MarqueurArticle) {
            AjouterErreurConversionLecture(erreur, QStringLiteral("ArTi"));
            continue;
        }
        // One file record is filled again at each turn. The conversion must therefore copy what it
        // needs before the next article is read.
        LireArticleFormateur(AFormateur, AContexte, EnregistrementFichier());
        // The memory address is null since no table receives the profile; the method below ignores
        // that parameter and creates the data server itself.
        RefPtr<IResultat> r = ArticleVersMemoire(EnregistrementFichier()->AdresseValeur(), nullptr, 0);
        // A null result means that the profile was converted without remark. Otherwise its error
        // is attached under the name of this item.
        if (r) AjouterErreurFille(r.Get(), erreur, Nom());
    }
    return erreur;
}

RefPtr<IResultat> TNetProfilServeurAvant_4_0_0::ArticleVersMemoire(const void* AFichier, void*, int32_t)
{
    const auto& profil = *static_cast<const TypeNetProfilServeurAvant_4_0_0*>(AFichier);
    TBaseXiUTI* b = Base(this);
    TXiServeurDonnees* serveurs = b->XiServeurDonnees();
    RefPtr<IErreur> erreur;

    TypeServeurDonnees s{};
    // Default values first: a profile supplies just the names, the listening port and the host,
    // and the rest of the new server must still be filled for the checked creation.
    serveurs->ValeursParDefaut(s);
    // A profile has a single name, which serves both as the system name and as the published name.
    s.NomSysteme = profil.Nom;
    s.NomPublie = profil.Nom;
    // Drawn again only when the GUID itself clashes; a refusal for another reason stays a refusal.
    s.GUID = TVWFactoryGUID::CreateGUID();
    // The first draw is made above, so there are at most TiragesGUIDMax draws in all: with a limit
    // of 3, i takes the values 1 and 2. TrouverParGUID returns 0 for a free GUID, which ends the
    // loop early.
    for (int32_t i = 1; i < TiragesGUIDMax && serveurs->TrouverParGUID(s.GUID) != 0; ++i) s.GUID = TVWFactoryGUID::CreateGUID();
    uint16_t port = 0;
    // Blank text means no port and is no error. A bad port is reported but does not prevent the
    // creation of the server.
    if (!profil.PortTcpEcoute.trimmed().isEmpty() && !TypeParametresPublicationV1::PortDepuisTexte(profil.PortTcpEcoute, port))
        AjouterErreurConversionLecture(erreur, Format(LoadResString(SPortsIllisibles), {profil.Nom}));
    s.ParametresPublication.PortTcpEcoute = port;
    s.ParametresPublication.NomMachineLocal = profil.PosteHote;

    uint32_t numero = 0;
    // The loop above can also end because its draws ran out, so the GUID is tested once more
    // before the creation is tried.
    if (serveurs->TrouverParGUID(s.GUID) == 0) {
        // A refusal raised as an exception is brought back to number 0. One refused profile then
        // becomes an error of that profile and the reading of the others goes on.
        try {
            numero = serveurs->CreerAvecControle(s);
        } catch (const std::exception&) {
            numero = 0;
        }
    }
    // Covers a clash of GUID that lasted, a returned 0 and an exception. The method leaves before
    // a translation is added, so no identifier is recorded for a server that does not exist. A
    // port error found earlier is returned along with this one.
    if (numero == 0) {
        AjouterErreurConversionLecture(erreur, Format(LoadResString(SProfilNonConverti), {profil.Nom}));
        return erreur;
    }
    TNetBase* base = dynamic_cast<TNetBase*>(NetBase());
    // The translation leads to the server's Ident and not to its number, because the assignment
    // reader passes the result to VersNumero. Without a dictionary the server is still created,
    // but nothing links the old profile to it.
    if (TDictionnaireConvertisseurs* d = base ? base->Convertisseurs() : nullptr)
        d->AjouterTranslation(NomConvertisseurProfilServeur, profil.Ident, serveurs->IdentDeNumero(numero));
    return erreur;
}

// ---- small tables

void TNetCompteExpediteur::LireArticleFichier(RefPtr<IErreur>&, const TypeNetCompteExpediteur& AFichier,
                                              TypeCompteExpediteur& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    AMemoire.Nom = AFichier.Nom;
    // Memory and file use different types for an encrypted string. Reading hands the stored value
    // to ConvertirChaineChiffree, and writing builds the file type with DepuisChaineChiffree, so
    // the two calls must stay paired for each field.
    AMemoire.Adresse = ConvertirChaineChiffree(AFichier.Adresse.FValeurChiffree);
    AMemoire.CleRecuperation = ConvertirChaineChiffree(AFichier.CleRecuperation.FValeurChiffree);
    AMemoire.EstPartage = AFichier.EstPartage;
}

void TNetCompteExpediteur::EcrireArticleFichier(RefPtr<IErreur>&, const TypeCompteExpediteur& AMemoire,
                                                TypeNetCompteExpediteur& AFichier)
{
    AFichier.Ident = AMemoire.Ident;
    AFichier.Nom = AMemoire.Nom;
    AFichier.Adresse = TypeNetChaineChiffree::DepuisChaineChiffree(AMemoire.Adresse);
    AFichier.CleRecuperation = TypeNetChaineChiffree::DepuisChaineChiffree(AMemoire.CleRecuperation);
    AFichier.EstPartage = AMemoire.EstPartage;
}

void TNetFamilleBU::LireArticleFichier(RefPtr<IErreur>&, const TypeNetFamilleBU& AFichier, TypeFamilleBU& AMemoire)
{
    // This table points at no other, so there is nothing to resolve and no error to report.
    // Sub-families and relations refer to a family by this Ident, which must therefore come
    // through unchanged.
    AMemoire.Ident = AFichier.Ident;
    AMemoire.GUID = AFichier.GUID;
    AMemoire.Nom = AFichier.Nom;
    AMemoire.GenresFamilles = AFichier.GenresFamilles;
}

void TNetFamilleBU::EcrireArticleFichier(RefPtr<IErreur>&, const TypeFamilleBU& AMemoire, TypeNetFamilleBU& AFichier)
{
    // The Ident written here is the one that IdentFamille holds in the sub-families and the
    // relations of the same file.
    AFichier.Ident = AMemoire.Ident;
    AFichier.GUID = AMemoire.GUID;
    AFichier.Nom = AMemoire.Nom;
    AFichier.GenresFamilles = AMemoire.GenresFamilles;
}

void TNetModeleServeurDonnees::LireArticleFichier(RefPtr<IErreur>&, const TypeNetModeleServeurDonnees& AFichier,
                                                  TypeModeleServeurDonnees& AMemoire)
{
    // Plain copy, but the Ident matters beyond this record: the assignment models designate a
    // server model by it.
    AMemoire.Ident = AFichier.Ident;
    AMemoire.NomModeleServeurDonnees = AFichier.NomModeleServeurDonnees;
}

void TNetModeleServeurDonnees::EcrireArticleFichier(RefPtr<IErreur>&, const TypeModeleServeurDonnees& AMemoire,
                                                    TypeNetModeleServeurDonnees& AFichier)
{
    AFichier.Ident = AMemoire.Ident;
    AFichier.NomModeleServeurDonnees = AMemoire.NomModeleServeurDonnees;
}

namespace {
// Shared by the two notification layouts. The file type just needs the six fields used here under
// the same names, with Titre and Message encrypted; a layout that lacks one does not compile. The
// item is passed in because ConvertirChaineChiffree is one of its methods.
template <typename F>
void LireNotification(TNetXi* AItem, const F& AFichier, TypeNotificationApplicativeCP& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    AMemoire.GenreNotifApp = AFichier.GenreNotifApp;
    AMemoire.Titre = AItem->ConvertirChaineChiffree(AFichier.Titre.FValeurChiffree);
    AMemoire.Message = AItem->ConvertirChaineChiffree(AFichier.Message.FValeurChiffree);
    AMemoire.DateExpiration = AFichier.DateExpiration;
    AMemoire.DateCreation = AFichier.DateCreation;
}
} // namespace

void TNetNotificationApplicativeUTI::LireArticleFichier(RefPtr<IErreur>&, const TypeNetNotificationApplicative& AFichier,
                                                        TypeNotificationApplicativeCP& AMemoire)
{
    LireNotification(this, AFichier, AMemoire);
}

void TNetNotificationApplicativeUTI::EcrireArticleFichier(RefPtr<IErreur>&, const TypeNotificationApplicativeCP& AMemoire,
                                                          TypeNetNotificationApplicative& AFichier)
{
    // Writing exists here for the current layout alone, so a notification read from an older base
    // is saved in the current form.
    AFichier.Ident = AMemoire.Ident;
    AFichier.GenreNotifApp = AMemoire.GenreNotifApp;
    AFichier.Titre = TypeNetChaineChiffree::DepuisChaineChiffree(AMemoire.Titre);
    AFichier.Message = TypeNetChaineChiffree::DepuisChaineChiffree(AMemoire.Message);
    AFichier.DateExpiration = AMemoire.DateExpiration;
    AFichier.DateCreation = AMemoire.DateCreation;
}

void TNetNotificationApplicativeUTIAvant_8_0_6::LireArticleFichier(RefPtr<IErreur>&,
                                                                   const TypeNetNotificationApplicativeAvant_8_0_6& AFichier,
                                                                   TypeNotificationApplicativeCP& AMemoire)
{
    // The differences of the older layout lie outside the six fields of the shared function, which
    // is why both readers can end in the same call.
    LireNotification(this, AFichier, AMemoire);
}

void TNetPaysBU::LireArticleFichier(RefPtr<IErreur>&, const TypeNetPaysBU& AFichier, TypePaysBU& AMemoire)
{
    // Countries, regions and towns are copied field by field in both directions. They hold no link
    // to another table, hence the unnamed error parameter.
    AMemoire.Ident = AFichier.Ident;
    AMemoire.Code = AFichier.Code;
    AMemoire.Nom = AFichier.Nom;
    AMemoire.Nationalite = AFichier.Nationalite;
}

void TNetPaysBU::EcrireArticleFichier(RefPtr<IErreur>&, const TypePaysBU& AMemoire, TypeNetPaysBU& AFichier)
{
    AFichier.Ident = AMemoire.Ident;
    AFichier.Code = AMemoire.Code;
    AFichier.Nom = AMemoire.Nom;
    AFichier.Nationalite = AMemoire.Nationalite;
}

void TNetRegionBU::LireArticleFichier(RefPtr<IErreur>&, const TypeNetRegionBU& AFichier, TypeRegionBU& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    AMemoire.Nom = AFichier.Nom;
}

void TNetRegionBU::EcrireArticleFichier(RefPtr<IErreur>&, const TypeRegionBU& AMemoire, TypeNetRegionBU& AFichier)
{
    AFichier.Ident = AMemoire.Ident;
    AFichier.Nom = AMemoire.Nom;
}

void TNetVilleBU::LireArticleFichier(RefPtr<IErreur>&, const TypeNetVilleBU& AFichier, TypeVilleBU& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    AMemoire.Nom = AFichier.Nom;
}

void TNetVilleBU::EcrireArticleFichier(RefPtr<IErreur>&, const TypeVilleBU& AMemoire, TypeNetVilleBU& AFichier)
{
    AFichier.Ident = AMemoire.Ident;
    AFichier.Nom = AMemoire.Nom;
}

void TNetCibleNotificationApplicative::LireArticleFichier(RefPtr<IErreur>& AResultat,
                                                          const TypeNetCibleNotificationApplicative& AFichier,
                                                          TypeCibleNotificationApplicative& AMemoire)
{
    TBaseXiUTI* b = Base(this);
    AMemoire.Ident = AFichier.Ident;
    // A target joins one notification to one user. Each link is resolved in its own table, and a
    // problem with one does not prevent the other from being read.
    AMemoire.NumeroNotificationApplicative =
        VersNumero(b->XiNotificationApplicative(), AFichier.IdentNotificationApplicative, false, AResultat);
    AMemoire.NumeroUtilisateur = VersNumero(b->XiUtilisateur(), AFichier.IdentUtilisateur, false, AResultat);
    // The read mark belongs to this pair of notification and user, so one notification can be read
    // by one user and still be unread for another.
    AMemoire.Lu = AFichier.Lu;
}

void TNetCibleNotificationApplicative::EcrireArticleFichier(RefPtr<IErreur>& AResultat,
                                                            const TypeCibleNotificationApplicative& AMemoire,
                                                            TypeNetCibleNotificationApplicative& AFichier)
{
    TBaseXiUTI* b = Base(this);
    AFichier.Ident = AMemoire.Ident;
    AFichier.IdentNotificationApplicative =
        VersIdent(b->XiNotificationApplicative(), AMemoire.NumeroNotificationApplicative, false, AResultat);
    AFichier.IdentUtilisateur = VersIdent(b->XiUtilisateur(), AMemoire.NumeroUtilisateur, false, AResultat);
    AFichier.Lu = AMemoire.Lu;
}

void TNetContexteNotificationApplicative::LireArticleFichier(RefPtr<IErreur>& AResultat,
                                                             const TypeNetContexteNotificationApplicative& AFichier,
                                                             TypeContexteNotificationApplicative& AMemoire)
{
    TBaseXiUTI* b = Base(this);
    AMemoire.Ident = AFichier.Ident;
    AMemoire.NumeroNotificationApplicative =
        VersNumero(b->XiNotificationApplicative(), AFichier.IdentNotificationApplicative, false, AResultat);
    // The kind is copied as it stands and plays no part in the choice of the table below. A new
    // kind that designates something else would need a choice here and the same one in the write
    // method.
    AMemoire.GenreContexte = AFichier.GenreContexte;
    // the one kind of context designates the users
    AMemoire.NumeroContexte = VersNumero(b->XiUtilisateur(), AFichier.IdentContexte, false, AResultat);
    AMemoire.Info = AFichier.Info;
}

void TNetContexteNotificationApplicative::EcrireArticleFichier(RefPtr<IErreur>& AResultat,
                                                               const TypeContexteNotificationApplicative& AMemoire,
                                                               TypeNetContexteNotificationApplicative& AFichier)
{
    TBaseXiUTI* b = Base(this);
    AFichier.Ident = AMemoire.Ident;
    AFichier.IdentNotificationApplicative =
        VersIdent(b->XiNotificationApplicative(), AMemoire.NumeroNotificationApplicative, false, AResultat);
    AFichier.GenreContexte = AMemoire.GenreContexte;
    // The identifier is taken from the users' table, as in the read method, whatever GenreContexte
    // says.
    AFichier.IdentContexte = VersIdent(b->XiUtilisateur(), AMemoire.NumeroContexte, false, AResultat);
    AFichier.Info = AMemoire.Info;
}

void TNetInformationsExpediteur::LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetInformationsExpediteur& AFichier,
                                                    TypeInformationsExpediteur& AMemoire)
{
    TBaseXiUTI* b = Base(this);
    AMemoire.Ident = AFichier.Ident;
    AMemoire.GenreUtilisateur = AFichier.GenreUtilisateur;
    // The kind from the file chooses the table: identifier 5 may be a user in one table and a user
    // of a data server in the other. The kind and the number stored in memory must therefore be
    // changed together.
    AMemoire.NumeroUtilisateur = VersNumero(TableUtilisateurExpediteur(b, AFichier.GenreUtilisateur), AFichier.IdentUtilisateur,
                                            false, AResultat);
    AMemoire.AdresseReponse = ConvertirChaineChiffree(AFichier.AdresseReponse.FValeurChiffree);
    // The sender account is a separate link, stored in its own table so that several records can
    // name the same account.
    AMemoire.NumeroCompteExpediteur = VersNumero(b->XiCompteExpediteur(), AFichier.IdentCompteExpediteur, false, AResultat);
    AMemoire.TousEnCopieCachee = AFichier.TousEnCopieCachee;
    AMemoire.EnvoyerSurLeServeur = AFichier.EnvoyerSurLeServeur;
    AMemoire.Utilise = AFichier.Utilise;
    AMemoire.AUneQuestionSecrete = AFichier.AUneQuestionSecrete;
    AMemoire.NumeroServeurDonnees = VersNumero(b->XiServeurDonnees(), AFichier.IdentServeurDonnees, false, AResultat);
}

void TNetInformationsExpediteur::EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeInformationsExpediteur& AMemoire,
                                                      TypeNetInformationsExpediteur& AFichier)
{
    TBaseXiUTI* b = Base(this);
    AFichier.Ident = AMemoire.Ident;
    AFichier.GenreUtilisateur = AMemoire.GenreUtilisateur;
    // Here the kind comes from the memory record. It must be the one under which the number was
    // resolved, otherwise the identifier would be taken from the other table.
    AFichier.IdentUtilisateur = VersIdent(TableUtilisateurExpediteur(b, AMemoire.GenreUtilisateur), AMemoire.NumeroUtilisateur,
                                          false, AResultat);
    AFichier.AdresseReponse = TypeNetChaineChiffree::DepuisChaineChiffree(AMemoire.AdresseReponse);
    AFichier.IdentCompteExpediteur = VersIdent(b->XiCompteExpediteur(), AMemoire.NumeroCompteExpediteur, false, AResultat);
    AFichier.TousEnCopieCachee = AMemoire.TousEnCopieCachee;
    AFichier.EnvoyerSurLeServeur = AMemoire.EnvoyerSurLeServeur;
    AFichier.Utilise = AMemoire.Utilise;
    AFichier.AUneQuestionSecrete = AMemoire.AUneQuestionSecrete;
    AFichier.IdentServeurDonnees = VersIdent(b->XiServeurDonnees(), AMemoire.NumeroServeurDonnees, false, AResultat);
}

void TNetModeleAffectationUtilisateur::LireArticleFichier(RefPtr<IErreur>& AResultat,
                                                          const TypeNetModeleAffectationUtilisateur& AFichier,
                                                          TypeModeleAffectationUtilisateur& AMemoire)
{
    TBaseXiUTI* b = Base(this);
    // A model assignment links a server model, a group and a user, where an ordinary assignment
    // links a real data server.
    AMemoire.Ident = AFichier.Ident;
    AMemoire.NumeroModeleServeurDonnees =
        VersNumero(b->XiModeleServeurDonnees(), AFichier.IdentModeleServeurDonnees, false, AResultat);
    AMemoire.NumeroGroupeUtilisateurs = VersNumero(b->XiGroupeUtilisateurs(), AFichier.IdentGroupeUtilisateurs, false, AResultat);
    AMemoire.NumeroUtilisateur = VersNumero(b->XiUtilisateur(), AFichier.IdentUtilisateur, false, AResultat);
    // Unlike the assignments, whose reader sets the flag to true, this record stores it in the
    // file, so false comes back as false.
    AMemoire.Synchronise = AFichier.Synchronise;
}

void TNetModeleAffectationUtilisateur::EcrireArticleFichier(RefPtr<IErreur>& AResultat,
                                                            const TypeModeleAffectationUtilisateur& AMemoire,
                                                            TypeNetModeleAffectationUtilisateur& AFichier)
{
    TBaseXiUTI* b = Base(this);
    AFichier.Ident = AMemoire.Ident;
    AFichier.IdentModeleServeurDonnees =
        VersIdent(b->XiModeleServeurDonnees(), AMemoire.NumeroModeleServeurDonnees, false, AResultat);
    AFichier.IdentGroupeUtilisateurs = VersIdent(b->XiGroupeUtilisateurs(), AMemoire.NumeroGroupeUtilisateurs, false, AResultat);
    AFichier.IdentUtilisateur = VersIdent(b->XiUtilisateur(), AMemoire.NumeroUtilisateur, false, AResultat);
    AFichier.Synchronise = AMemoire.Synchronise;
}

void TNetRelationFamilleBU::LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetRelationFamilleBU& AFichier,
                                               TypeRelationFamilleBU& AMemoire)
{
    TBaseXiUTI* b = Base(this);
    AMemoire.Ident = AFichier.Ident;
    // Family and sub-family are resolved before the kind of element is looked at, so they are kept
    // even when the element turns out to be of an unknown kind.
    AMemoire.NumeroFamille = VersNumero(b->XiFamilleBU(), AFichier.IdentFamille, false, AResultat);
    AMemoire.NumeroSousFamille = VersNumero(b->XiSousFamilleBU(), AFichier.IdentSousFamille, false, AResultat);
    // The table found serves as proof that the byte is a known kind, so the conversion to the
    // enumeration takes place inside this branch. For an unknown byte GenreElement is left as it
    // was received.
    if (TXiClientServeur_* t = TableElementFamille(b, AFichier.GenreElement)) {
        AMemoire.GenreElement = TypeGenreFamilleBU(AFichier.GenreElement);
        AMemoire.NumeroElement = VersNumero(t, AFichier.IdentElement, false, AResultat);
    } else {
        // a kind this base does not know: the element stays empty
        AMemoire.NumeroElement = 0;
        AjouterErreurConversionLecture(AResultat, Format(LoadResString(SArticleInexistantPourLeGenre), {QStringLiteral("FamilleBU")}));
    }
}

void TNetRelationFamilleBU::EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeRelationFamilleBU& AMemoire,
                                                 TypeNetRelationFamilleBU& AFichier)
{
    TBaseXiUTI* b = Base(this);
    AFichier.Ident = AMemoire.Ident;
    // The kind is written first and then used as a byte to choose the table, through the same
    // function as the read, so both directions accept the same kinds.
    AFichier.GenreElement = uint8_t(AMemoire.GenreElement);
    // For an unknown kind an error is added and IdentElement is not set, but the method goes on
    // and still writes the family and the sub-family.
    if (TXiClientServeur_* t = TableElementFamille(b, AFichier.GenreElement))
        AFichier.IdentElement = VersIdent(t, AMemoire.NumeroElement, false, AResultat);
    else
        AjouterErreurConversionEcriture(AResultat, Format(LoadResString(SArticleInexistantPourLeGenre), {QStringLiteral("FamilleBU")}));
    AFichier.IdentFamille = VersIdent(b->XiFamilleBU(), AMemoire.NumeroFamille, false, AResultat);
    AFichier.IdentSousFamille = VersIdent(b->XiSousFamilleBU(), AMemoire.NumeroSousFamille, false, AResultat);
}

// ---- users of data servers, identifier sources, connection sources, sub-families

void TNetUtilisateurServeurDonnees::LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetUtilisateurServeurDonnees& AFichier,
                                                       TypeUtilisateurServeurDonnees& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    AMemoire.Identifiant = AFichier.Identifiant;
    AMemoire.Nom = AFichier.Nom;
    // The flag passed to VersNumero is true here, where the tables above pass false. The write
    // method passes the same value, and the two must be kept equal.
    AMemoire.NumeroServeurDonnees = VersNumero(Base(this)->XiServeurDonnees(), AFichier.IdentServeurDonnees, true, AResultat);
}

void TNetUtilisateurServeurDonnees::EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeUtilisateurServeurDonnees& AMemoire,
                                                         TypeNetUtilisateurServeurDonnees& AFichier)
{
    AFichier.Ident = AMemoire.Ident;
    AFichier.Identifiant = AMemoire.Identifiant;
    AFichier.Nom = AMemoire.Nom;
    AFichier.IdentServeurDonnees = VersIdent(Base(this)->XiServeurDonnees(), AMemoire.NumeroServeurDonnees, true, AResultat);
}

void TNetIdSourceIdentifiant::LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetIdSourceIdentifiant& AFichier,
                                                 TypeIdSourceIdentifiant& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    // The identifier has a meaning within its source and for its user, so the three values are
    // read together; the user link is the one that needs a table.
    AMemoire.NumeroUtilisateur = VersNumero(Base(this)->XiUtilisateur(), AFichier.IdentUtilisateur, true, AResultat);
    AMemoire.SourceIdentifiant = AFichier.SourceIdentifiant;
    AMemoire.Identifiant = AFichier.Identifiant;
}

void TNetIdSourceIdentifiant::EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeIdSourceIdentifiant& AMemoire,
                                                   TypeNetIdSourceIdentifiant& AFichier)
{
    AFichier.Ident = AMemoire.Ident;
    AFichier.IdentUtilisateur = VersIdent(Base(this)->XiUtilisateur(), AMemoire.NumeroUtilisateur, true, AResultat);
    AFichier.SourceIdentifiant = AMemoire.SourceIdentifiant;
    AFichier.Identifiant = AMemoire.Identifiant;
}

void TNetSourceConnexionConnue::LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetSourceConnexionConnue& AFichier,
                                                   TypeSourceConnexionConnue& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    AMemoire.NumeroUtilisateur = VersNumero(Base(this)->XiUtilisateur(), AFichier.IdentUtilisateur, true, AResultat);
    AMemoire.Genre = AFichier.Genre;
    // The three texts that describe a system are encrypted in the file, while the kind and the two
    // dates are in plain form. A new text of this record has to be converted on both sides in the
    // same way.
    AMemoire.IdentifiantSysteme = ConvertirChaineChiffree(AFichier.IdentifiantSysteme.FValeurChiffree);
    AMemoire.LibelleSysteme = ConvertirChaineChiffree(AFichier.LibelleSysteme.FValeurChiffree);
    AMemoire.LibelleSaisi = ConvertirChaineChiffree(AFichier.LibelleSaisi.FValeurChiffree);
    AMemoire.DatePremiereConnexion = AFichier.DatePremiereConnexion;
    AMemoire.DateDerniereConnexion = AFichier.DateDerniereConnexion;
}

void TNetSourceConnexionConnue::EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeSourceConnexionConnue& AMemoire,
                                                     TypeNetSourceConnexionConnue& AFichier)
{
    AFichier.Ident = AMemoire.Ident;
    AFichier.IdentUtilisateur = VersIdent(Base(this)->XiUtilisateur(), AMemoire.NumeroUtilisateur, true, AResultat);
    AFichier.Genre = AMemoire.Genre;
    AFichier.IdentifiantSysteme = TypeNetChaineChiffree::DepuisChaineChiffree(AMemoire.IdentifiantSysteme);
    AFichier.LibelleSysteme = TypeNetChaineChiffree::DepuisChaineChiffree(AMemoire.LibelleSysteme);
    AFichier.LibelleSaisi = TypeNetChaineChiffree::DepuisChaineChiffree(AMemoire.LibelleSaisi);
    AFichier.DatePremiereConnexion = AMemoire.DatePremiereConnexion;
    AFichier.DateDerniereConnexion = AMemoire.DateDerniereConnexion;
}

void TNetSousFamilleBU::LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetSousFamilleBU& AFichier,
                                           TypeSousFamilleBU& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    AMemoire.GUID = AFichier.GUID;
    AMemoire.Nom = AFichier.Nom;
    // A sub-family belongs to one family. The relations also store a family beside the sub-family,
    // and that link is read separately from this one.
    AMemoire.NumeroFamille = VersNumero(Base(this)->XiFamilleBU(), AFichier.IdentFamille, true, AResultat);
}

void TNetSousFamilleBU::EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeSousFamilleBU& AMemoire,
                                             TypeNetSousFamilleBU& AFichier)
{
    AFichier.Ident = AMemoire.Ident;
    AFichier.GUID = AMemoire.GUID;
    AFichier.Nom = AMemoire.Nom;
    AFichier.IdentFamille = VersIdent(Base(this)->XiFamilleBU(), AMemoire.NumeroFamille, true, AResultat);
}

// ---- data servers and secondary servers

namespace {

// The reserved values are held by the base, not by the item. Null means that this base does not
// hold any, so callers must test the pointer; when it is not null it stays the property of the
// base.
QHash<uint32_t, TypeReservesServeurDonnees>* Reserves(const TNetXi* AItem)
{
    auto* d = dynamic_cast<TDetenteurReservesServeurs*>(AItem->NetBase());
    return d ? &d->ReservesServeurs() : nullptr;
}

// Keeps values that the memory record has no field for, so that a later save can write them back.
// They are filed under the server's Ident, the key that the write method uses.
void GarderReserves(const TNetXi* AItem, uint32_t AIdent, const TypeReserveServeur& A1, const TypeReserveServeur& A2)
{
    // When both blocks are zero nothing is stored. One non-zero value in either block, for
    // instance a single 5 in the second, is enough to keep the whole pair.
    const auto nul = [](const TypeReserveServeur& r) { return std::all_of(r.begin(), r.end(), [](int32_t v) { return v == 0; }); };
    if (nul(A1) && nul(A2)) return;
    // A second insertion under the same Ident replaces the first. On a base that holds no reserved
    // values they are dropped.
    if (auto* r = Reserves(AItem)) r->insert(AIdent, {A1, A2});
}

// Fields common to both server layouts. The publication parameters are left out because each
// layout stores them differently, so the caller must set them afterwards.
template <typename F>
void LireServeurDonnees(const F& AFichier, TypeServeurDonnees& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    AMemoire.GUID = AFichier.GUID;
    AMemoire.NomSysteme = AFichier.NomSysteme;
    AMemoire.NomPublie = AFichier.NomPublie;
    AMemoire.FichierBase = AFichier.FichierBase;
}

// The state section after the control: identifier, state, user of each server in table order.
void EcrireEtats(TXiClientServeur_* ATable, IFormatter* AFormateur)
{
    // No count is written in front of the entries; the reader takes the number of articles in the
    // table instead. An entry is a cardinal, a byte and a GUID, in that order.
    for (const uint32_t n : ATable->GetNumerosArticles()) {
        const void* v = TCustomXi::ValeursArticle(ATable, n);
        // The identifier is stored and not the table number, since the reader finds the server
        // again by its Ident.
        AFormateur->EcrireCardinal(ATable->GetIdentDe(v));
        // The state is in a different record type for each table. Whatever is not a data server
        // table is taken for a secondary server table without a test, so no third kind of table
        // may be passed.
        if (auto* s = dynamic_cast<TXiServeurDonnees*>(ATable)) {
            TypeServeurDonnees r;
            s->TryGetArticle(n, r);
            AFormateur->EcrireByte(uint8_t(r.Etat));
            AFormateur->EcrireGUID(r.UtilisePar);
        } else {
            TypeServeurSecondaire r;
            static_cast<TXiServeurSecondaire*>(ATable)->TryGetArticle(n, r);
            AFormateur->EcrireByte(uint8_t(r.Etat));
            AFormateur->EcrireGUID(r.UtilisePar);
        }
    }
}

// R is the memory record and T the table that handles it. They must go together, as TryGetArticle
// fills an R and Modifier receives its address.
template <typename R, typename T>
void LireEtats(T* ATable, IFormatter* AFormateur)
{
    // The count is taken once before the loop, and the loop changes articles without adding or
    // removing one.
    const int32_t nombre = ATable->NbArticles();
    for (int32_t i = 0; i < nombre; ++i) {
        // The three values are read before the server is looked up. Skipping an entry earlier
        // would leave its byte and GUID in the stream and shift the entries that follow.
        const uint32_t ident = AFormateur->LireCardinal();
        const TypeEtatServeur etat = EnumerationLue<TypeEtatServeur>(AFormateur->LireByte());
        const TGUID utilisePar = AFormateur->LireGUID();
        // an entry for a server that is gone is skipped
        const uint32_t n = ATable->NumeroDeIdent(ident);
        R r;
        // The existing record is loaded first so that the change below affects the state and its
        // user and leaves the other fields as they are.
        if (n == 0 || !ATable->TryGetArticle(n, r)) continue;
        r.Etat = etat;
        r.UtilisePar = utilisePar;
        // The qualified name calls the method of TCustomXi itself, without going through an
        // override in the table's class.
        ATable->TCustomXi::Modifier(n, &r);
    }
}

} // namespace

void TNetServeurDonneesAvant_8_0_3::LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetServeurDonneesAvant_8_0_3& AFichier,
                                                       TypeServeurDonnees& AMemoire)
{
    LireServeurDonnees(AFichier, AMemoire);
    // The text ports of the old layout are converted here, and an unreadable one is reported under
    // the server's system name.
    AMemoire.ParametresPublication = DepuisV1(this, AFichier.ParametresPublicationV1, AFichier.NomSysteme, AResultat);
}

RefPtr<IResultat> TNetServeurDonneesAvant_8_0_3::ApresStockageArticle(const void* AFichier, uint32_t, void*)
{
    // The reserved values exist in the file record alone, so they are picked up in this step,
    // which still receives that record, and not in the conversion to memory.
    const auto& f = *static_cast<const TypeNetServeurDonneesAvant_8_0_3*>(AFichier);
    GarderReserves(this, f.Ident, f.Reserve1, f.Reserve2);
    return {};
}

void TNetServeurDonnees::LireArticleFichier(RefPtr<IErreur>&, const TypeNetServeurDonnees& AFichier, TypeServeurDonnees& AMemoire)
{
    LireServeurDonnees(AFichier, AMemoire);
    // In this layout the parameters already have their memory type, so there is no port text to
    // check and no error to report.
    AMemoire.ParametresPublication = AFichier.ParametresPublication;
}

RefPtr<IResultat> TNetServeurDonnees::ApresStockageArticle(const void* AFichier, uint32_t, void*)
{
    const auto& f = *static_cast<const TypeNetServeurDonnees*>(AFichier);
    // Same step as for the older layout: values read from either one are filed in the same place
    // and can be written in the current layout.
    GarderReserves(this, f.Ident, f.Reserve1, f.Reserve2);
    return {};
}

void TNetServeurDonnees::EcrireArticleFichier(RefPtr<IErreur>&, const TypeServeurDonnees& AMemoire, TypeNetServeurDonnees& AFichier)
{
    AFichier.Ident = AMemoire.Ident;
    AFichier.GUID = AMemoire.GUID;
    AFichier.NomSysteme = AMemoire.NomSysteme;
    AFichier.NomPublie = AMemoire.NomPublie;
    AFichier.FichierBase = AMemoire.FichierBase;
    // The reserved values come back from the base, not from the memory record. For a server that
    // has none, such as a newly created one, the two fields of the file record are left as they
    // came.
    if (const auto* t = Reserves(this)) {
        // The search is by Ident, so a server whose Ident changed since the read would no longer
        // find its values. constFind does not add an entry when there is none.
        const auto r = t->constFind(AMemoire.Ident);
        if (r != t->cend()) {
            AFichier.Reserve1 = r->Reserve1;
            AFichier.Reserve2 = r->Reserve2;
        }
    }
    AFichier.ParametresPublication = AMemoire.ParametresPublication;
}

void TNetServeurDonnees::EcrireControleNombreArticles(IFormatter* AFormateur)
{
    // The control comes first and the states right after it. The read method follows the same
    // order, and changing one alone would break the reading of the stream.
    inherited::EcrireControleNombreArticles(AFormateur);
    EcrireEtats(Table(), AFormateur);
}

void TNetServeurDonnees::LireControleNombreArticles(IFormatter* AFormateur)
{
    inherited::LireControleNombreArticles(AFormateur);
    // The states are applied at this point because the servers have to be in the table already:
    // each entry changes an existing article. The cast relies on this item being bound to the data
    // server table.
    LireEtats<TypeServeurDonnees>(static_cast<TXiServeurDonnees*>(Table()), AFormateur);
}

void TNetServeurSecondaireAvant_8_0_3::LireArticleFichier(RefPtr<IErreur>& AResultat,
                                                          const TypeNetServeurSecondaireAvant_8_0_3& AFichier,
                                                          TypeServeurSecondaire& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    AMemoire.GUID = AFichier.GUID;
    AMemoire.NomPublie = AFichier.NomPublie;
    AMemoire.Genre = AFichier.Genre;
    // A secondary server depends on a data server, so that table has to be the one searched, with
    // the same flag as in the write method.
    AMemoire.NumeroServeurDonnees = VersNumero(Base(this)->XiServeurDonnees(), AFichier.IdentServeurDonnees, true, AResultat);
    // An unreadable port is reported under the published name, where data servers use the system
    // name.
    AMemoire.ParametresPublication = DepuisV1(this, AFichier.ParametresPublicationV1, AFichier.NomPublie, AResultat);
}

void TNetServeurSecondaire::LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetServeurSecondaire& AFichier,
                                               TypeServeurSecondaire& AMemoire)
{
    AMemoire.Ident = AFichier.Ident;
    AMemoire.GUID = AFichier.GUID;
    AMemoire.NomPublie = AFichier.NomPublie;
    AMemoire.Genre = AFichier.Genre;
    // The link is read as in the older layout; what differs here is the publication parameters,
    // which are copied without conversion.
    AMemoire.NumeroServeurDonnees = VersNumero(Base(this)->XiServeurDonnees(), AFichier.IdentServeurDonnees, true, AResultat);
    AMemoire.ParametresPublication = AFichier.ParametresPublication;
}

void TNetServeurSecondaire::EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeServeurSecondaire& AMemoire,
                                                 TypeNetServeurSecondaire& AFichier)
{
    // Neither the state nor its user is copied here. They are written by the section after the
    // article count, as for the data servers.
    AFichier.Ident = AMemoire.Ident;
    AFichier.GUID = AMemoire.GUID;
    AFichier.NomPublie = AMemoire.NomPublie;
    AFichier.Genre = AMemoire.Genre;
    AFichier.IdentServeurDonnees = VersIdent(Base(this)->XiServeurDonnees(), AMemoire.NumeroServeurDonnees, true, AResultat);
    AFichier.ParametresPublication = AMemoire.ParametresPublication;
}

void TNetServeurSecondaire::EcrireControleNombreArticles(IFormatter* AFormateur)
{
    inherited::EcrireControleNombreArticles(AFormateur);
    // The shared function recognises from the table that these are secondary servers and reads the
    // matching record type.
    EcrireEtats(Table(), AFormateur);
}

void TNetServeurSecondaire::LireControleNombreArticles(IFormatter* AFormateur)
{
    inherited::LireControleNombreArticles(AFormateur);
    // The record type and the cast must both name the secondary server, since the function cannot
    // check that they agree with the table.
    LireEtats<TypeServeurSecondaire>(static_cast<TXiServeurSecondaire*>(Table()), AFormateur);
}

// ---- instantiators

namespace {

// The version handed to CreerNetXi with each table's name. Tables that refer to one another share
// a constant, such as the families, sub-families and relations with version 6.
const TypeVersion Toujours{};
const TypeVersion Version4{4};
const TypeVersion Version6{6, 0, 0, 0};
const TypeVersion Version8{8, 0, 0, 0};

// Shortcut for a table with a single reader: the class given as T becomes the address of its
// creation function. Tables with several layouts call CreerNetXi directly after choosing the
// class.
template <class T>
TNetXi* Creer(TNetBase* ANetBase, TClass ATable, const char* ANom, const TypeVersion& ADepuis, int32_t ATaille, bool ACache,
              bool ABlocs = false, TypeSensibiliteDonnees ASensibilite = TypeSensibiliteDonnees::SD_Normale)
{
    return ANetBase->CreerNetXi(&CreerNetXiDe<T>, ATable, QString::fromUtf8(ANom), ADepuis.Numeros, ATaille, ACache, ABlocs,
                                ASensibilite);
}

} // namespace

TNetXi* TInstanciateurProfilServeur::Instancier(TNetBase* ANetBase, int32_t ATaille, bool ACache)
{
    // The item exists for bases below version 4 alone: 3.0.1 gets one, 4.0.0 gets null, so callers
    // must accept a null result.
    if (!(ANetBase->GetVersionBase() < Version4)) return nullptr;
    // The table class is null because the profiles have no table of their own in memory.
    TNetXi* item = Creer<TNetProfilServeurAvant_4_0_0>(ANetBase, nullptr, "ProfilServeur", Toujours, ATaille, ACache);
    // The translation is registered when the item is made, before a profile is read. The old
    // assignments then find the key even if the file has no profile or if none could be converted.
    // The test on the key avoids a second registration.
    if (TDictionnaireConvertisseurs* d = ANetBase->Convertisseurs())
        if (!d->ContainsKey(NomConvertisseurProfilServeur)) d->AjouterTranslateurCardinal(NomConvertisseurProfilServeur);
    return item;
}

TNetXi* TInstanciateurCompteExpediteur::Instancier(TNetBase* B, int32_t T, bool C)
{
    return Creer<TNetCompteExpediteur>(B, TXiCompteExpediteur::StaticClass(), "CompteExpediteur", Toujours, T, C);
}

TNetXi* TInstanciateurFamilleBU::Instancier(TNetBase* B, int32_t T, bool C)
{
    // The name is in capitals, as for several tables below, while others use mixed case. It is
    // handed on as written, so a change of case would be a change of name.
    return Creer<TNetFamilleBU>(B, TXiFamilleBU::StaticClass(), "FAMILLEBU", Version6, T, C);
}

TNetXi* TInstanciateurModeleServeurDonnees::Instancier(TNetBase* B, int32_t T, bool C)
{
    return Creer<TNetModeleServeurDonnees>(B, TXiModeleServeurDonnees::StaticClass(), "ModeleServeurDonnees", Version4, T, C);
}

TNetXi* TInstanciateurNotificationApplicative::Instancier(TNetBase* B, int32_t T, bool C)
{
    // The old reader is paired with the bound 8.0.6, and the current one is the last argument, for
    // a base that no bound covers. A further layout would add its own bound and class to the list.
    const TClasseNetXi classe = ChoisirLecteur<TClasseNetXi>(
        B->GetVersionBase(), {{{8, 0, 6}, &CreerNetXiDe<TNetNotificationApplicativeUTIAvant_8_0_6>}},
        &CreerNetXiDe<TNetNotificationApplicativeUTI>);
    return B->CreerNetXi(classe, TXiNotificationApplicative::StaticClass(), QStringLiteral("NOTIFICATIONAPPLICATIVE"),
                         Version8.Numeros, T, C);
}

TNetXi* TInstanciateurPaysBU::Instancier(TNetBase* B, int32_t T, bool C)
{
    return Creer<TNetPaysBU>(B, TXiPaysBU::StaticClass(), "PAYSBU", Version6, T, C);
}

TNetXi* TInstanciateurRegionBU::Instancier(TNetBase* B, int32_t T, bool C)
{
    return Creer<TNetRegionBU>(B, TXiRegionBU::StaticClass(), "REGIONBU", Version6, T, C);
}

TNetXi* TInstanciateurServeurDonnees::Instancier(TNetBase* B, int32_t T, bool C)
{
    // The layouts differ at 8.0.3, where the port texts give way to the current publication
    // parameters. Secondary servers change at the same bound, so the two must be kept in step.
    const TClasseNetXi classe = ChoisirLecteur<TClasseNetXi>(
        B->GetVersionBase(), {{{8, 0, 3}, &CreerNetXiDe<TNetServeurDonneesAvant_8_0_3>}}, &CreerNetXiDe<TNetServeurDonnees>);
    return B->CreerNetXi(classe, TXiServeurDonnees::StaticClass(), QStringLiteral("ServeurDonnees"), {}, T, C);
}

TNetXi* TInstanciateurServeurSecondaire::Instancier(TNetBase* B, int32_t T, bool C)
{
    // Both classes are bound to the same table: once read, a secondary server no longer shows from
    // which layout it came.
    const TClasseNetXi classe = ChoisirLecteur<TClasseNetXi>(
        B->GetVersionBase(), {{{8, 0, 3}, &CreerNetXiDe<TNetServeurSecondaireAvant_8_0_3>}}, &CreerNetXiDe<TNetServeurSecondaire>);
    return B->CreerNetXi(classe, TXiServeurSecondaire::StaticClass(), QStringLiteral("ServeurSecondaire"), {}, T, C);
}

TNetXi* TInstanciateurSousFamilleBU::Instancier(TNetBase* B, int32_t T, bool C)
{
    return Creer<TNetSousFamilleBU>(B, TXiSousFamilleBU::StaticClass(), "SOUSFAMILLEBU", Version6, T, C);
}

TNetXi* TInstanciateurUtilisateurServeurDonnees::Instancier(TNetBase* B, int32_t T, bool C)
{
    const TypeVersion v = B->GetVersionBase();
    // The one table here that sets ABlocs, and it does so from 8.0.10 on: the negated comparison
    // gives false for 8.0.9 and true for 8.0.10 itself.
    return Creer<TNetUtilisateurServeurDonnees>(B, TXiUtilisateurServeurDonnees::StaticClass(), "UTILISATEURSERVEURDONNEES",
                                                Toujours, T, C, !(v < TypeVersion{8, 0, 10}));
}

TNetXi* TInstanciateurVilleBU::Instancier(TNetBase* B, int32_t T, bool C)
{
    return Creer<TNetVilleBU>(B, TXiVilleBU::StaticClass(), "VILLEBU", Version6, T, C);
}

TNetXi* TInstanciateurAffectationUtilisateur::Instancier(TNetBase* B, int32_t T, bool C)
{
    // The bound is the same as for the profiles. Below it the old assignment reader needs the
    // translation that the profile instantiator registers, and from it on neither is used.
    const TClasseNetXi classe = ChoisirLecteur<TClasseNetXi>(
        B->GetVersionBase(), {{Version4, &CreerNetXiDe<TNetAffectationUtilisateurAvant_4_0_0>}},
        &CreerNetXiDe<TNetAffectationUtilisateur>);
    return B->CreerNetXi(classe, TXiAffectationUtilisateur::StaticClass(), QStringLiteral("AffectationUtilisateur"), {}, T, C);
}

TNetXi* TInstanciateurCibleNotificationApplicative::Instancier(TNetBase* B, int32_t T, bool C)
{
    // Same version as the notifications, without which a target would have nothing to refer to;
    // the contexts below follow the same rule.
    return Creer<TNetCibleNotificationApplicative>(B, TXiCibleNotificationApplicative::StaticClass(),
                                                   "CIBLENOTIFICATIONAPPLICATIVE", Version8, T, C);
}

TNetXi* TInstanciateurContexteNotificationApplicative::Instancier(TNetBase* B, int32_t T, bool C)
{
    return Creer<TNetContexteNotificationApplicative>(B, TXiContexteNotificationApplicative::StaticClass(),
                                                      "CONTEXTENOTIFICATIONAPPLICATIVE", Version8, T, C);
}

TNetXi* TInstanciateurIdSourceIdentifiant::Instancier(TNetBase* B, int32_t T, bool C)
{
    return Creer<TNetIdSourceIdentifiant>(B, TXiIdSourceIdentifiant::StaticClass(), "IdSourceIdentifiant", Toujours, T, C);
}

TNetXi* TInstanciateurInformationsExpediteur::Instancier(TNetBase* B, int32_t T, bool C)
{
    return Creer<TNetInformationsExpediteur>(B, TXiInformationsExpediteur::StaticClass(), "InformationsExpediteur", Toujours, T,
                                             C);
}

TNetXi* TInstanciateurModeleAffectationUtilisateur::Instancier(TNetBase* B, int32_t T, bool C)
{
    // Version 4 as for the server models that these assignments designate.
    return Creer<TNetModeleAffectationUtilisateur>(B, TXiModeleAffectationUtilisateur::StaticClass(),
                                                   "ModeleAffectationUtilisateur", Version4, T, C);
}

TNetXi* TInstanciateurRelationFamilleBU::Instancier(TNetBase* B, int32_t T, bool C)
{
    // Relations use the version of the families and sub-families that they join.
    return Creer<TNetRelationFamilleBU>(B, TXiRelationFamilleBU::StaticClass(), "RELATIONFAMILLEBU", Version6, T, C);
}

TNetXi* TInstanciateurSourceConnexionConnue::Instancier(TNetBase* B, int32_t T, bool C)
{
    return Creer<TNetSourceConnexionConnue>(B, TXiSourceConnexionConnue::StaticClass(), "SOURCECONNEXIONCONNUE", Toujours, T, C);
}
