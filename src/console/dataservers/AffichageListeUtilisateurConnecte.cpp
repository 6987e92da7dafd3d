#include "console/dataservers/AffichageListeUtilisateurConnecte.h"

#include "application/identite/InformationApplication.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "core/text/Comparaisons.h"
#include "sessions/types/TypesLogin.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

VW_RESOURCESTRING(SUCRelaisAucune, "Relais (aucune connexion)");
VW_RESOURCESTRING(SUCRelaisUne, "Relais (1 connexion)");
VW_RESOURCESTRING(SUCRelaisPlusieurs, "Relais (%d connexions)");
VW_RESOURCESTRING(SUCNonDisponible, "Non disponible");
VW_RESOURCESTRING(SUCBaseLocale, "Base locale au client");
VW_RESOURCESTRING(SUCAnnee, "Année %s");
VW_RESOURCESTRING(SUCArchive, "Archive du %s");
VW_RESOURCESTRING(SUCSauvegarde, "Sauvegarde du %s");
VW_RESOURCESTRING(SUCAdministratif, "Administratif");
VW_RESOURCESTRING(SUCEnseignant, "Enseignant");
VW_RESOURCESTRING(SUCVieScolaire, "Vie scolaire");
VW_RESOURCESTRING(SUCConnecte, "Connecté");
VW_RESOURCESTRING(SUCModeExclusif, "Connecté en mode usage exclusif");
VW_RESOURCESTRING(SUCConsultationTemporaire, "En consultation temporaire");
VW_RESOURCESTRING(SUCJours, "%0:d jours");
VW_RESOURCESTRING(SUCJour, "%0:d jour");

namespace {

using ColUC = TypeColonneUtilisateurConnecte;
using GenreUC = TypeGenreApplicationVelloria;
using StatutUC = TypeStatutConnexion;

constexpr int32_t NombreColonnesUC = 7;

bool EstGenreServeur(GenreUC AGenre)
{
    return AGenre == GenreUC::GAV_Relais || AGenre == GenreUC::GAV_ServeurHttp || AGenre == GenreUC::GAV_ServiceWeb ||
           AGenre == GenreUC::GAV_ClientEchangeData;
}

bool StatutConnecte(uint8_t AStatut)
{
    return AStatut == uint8_t(StatutUC::AutoriseModif) || AStatut == uint8_t(StatutUC::AutoriseModifRestreinte) ||
           AStatut == uint8_t(StatutUC::AutoriseConsult);
}

QString TexteMode(uint8_t AGenreUtilisateur)
{
    switch (AGenreUtilisateur) {
    case 0: return LoadResString(SUCAdministratif);
    case 1: return LoadResString(SUCEnseignant);
    case 2: return LoadResString(SUCVieScolaire);
    default: return QString();
    }
}

// hh:mm:ss, the long time format
QString HeureLongue(double AJours)
{
    const int64_t s = int64_t(std::floor(AJours * 86400.0 + 0.5));
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The part of a version text from five characters before its first hyphen.
QString VersionAffichee(const QString& AVersion)
{
    const qsizetype tiret = AVersion.indexOf(u'-');
    return tiret >= 5 ? AVersion.mid(tiret - 5) : AVersion;
}

int32_t Signe(int32_t A) { return A < 0 ? -1 : (A > 0 ? 1 : 0); }

} // namespace

QString NomPosteDeSession(const QString& APoste)
{
    const qsizetype deuxPoints = APoste.indexOf(u':');
    // position 3 or later, counted from 1
    return deuxPoints >= 2 ? APoste.left(deuxPoints - 1) : APoste;
}

TAffichageListeUtilisateurConnecte::TAffichageListeUtilisateurConnecte()
{
    DefinirChamps(QStringLiteral("Pere"), QStringLiteral("Deployable"), QStringLiteral("Deploye"), QStringLiteral("ValeurTri"),
                  QStringLiteral("Visible"));
}

QString TAffichageListeUtilisateurConnecte::Texte(const TypeAffUtilisateurConnecte& ALigne, ColUC AColonne) const
{
    return ALigne.StrAffiche.value(int32_t(AColonne));
}

void TAffichageListeUtilisateurConnecte::CalculerTextes(TypeAffUtilisateurConnecte& L, int32_t ANombreClientsRelais) const
{
    QStringList t;
    t.resize(NombreColonnesUC);
    const bool relais = L.GenreClient == GenreUC::GAV_Relais;
    t[int32_t(ColUC::TCUC_Poste)] = L.Poste;
    QString nom;
    if (relais)
        nom = ANombreClientsRelais == 0   ? LoadResString(SUCRelaisAucune)
              : ANombreClientsRelais == 1 ? LoadResString(SUCRelaisUne)
                                          : Format(LoadResString(SUCRelaisPlusieurs), {ANombreClientsRelais});
    else if (L.GenreClient == GenreUC::GAV_ServeurHttp)
        nom = LibelleProduit(L.Produit) + QStringLiteral(".net");
    else
        nom = L.StrIdentite;
    t[int32_t(ColUC::TCUC_NomUtil)] = nom.isEmpty() ? LoadResString(SUCNonDisponible) : nom;
    QString base;
    const auto genreBase = TypeGenreBaseDemandee(L.GenreBaseDemandee);
    if (relais) base = QStringLiteral("-");
    else if (L.StrBase.isEmpty())
        base = LoadResString(genreBase == TypeGenreBaseDemandee::GBD_BaseLocaleClient ? SUCBaseLocale : SUCNonDisponible);
    else {
        switch (genreBase) {
        case TypeGenreBaseDemandee::GBD_BaseAnneePrecedente: base = Format(LoadResString(SUCAnnee), {L.StrBase}); break;
        case TypeGenreBaseDemandee::GBD_BaseArchive: base = Format(LoadResString(SUCArchive), {L.StrBase}); break;
        case TypeGenreBaseDemandee::GBD_BaseSauvegarde: base = Format(LoadResString(SUCSauvegarde), {L.StrBase}); break;
        case TypeGenreBaseDemandee::GBD_BaseLocaleClient: base = LoadResString(SUCBaseLocale); break;
        default: base = L.StrBase; break;
        }
    }
    t[int32_t(ColUC::TCUC_Base)] = base;
    t[int32_t(ColUC::TCUC_Mode)] = EstGenreServeur(L.GenreClient) ? QStringLiteral("-") : TexteMode(L.GenreUtilisateur);
    QString etat;
    if (EstGenreServeur(L.GenreClient)) etat = LoadResString(SUCConnecte);
    else if (L.ModeExclusif) etat = LoadResString(SUCModeExclusif);
    else if (ServeurModeExclusif && (L.Statut == uint8_t(StatutUC::AutoriseModif) || L.Statut == uint8_t(StatutUC::AutoriseModifRestreinte)))
        etat = LoadResString(SUCConsultationTemporaire);
    else etat = L.Statut < TraitsEnum<StatutUC>::Nombre ? TexteStatutConnexion(StatutUC(L.Statut)) : QString();
    t[int32_t(ColUC::TCUC_EtatCnx)] = etat;
    QString duree;
    if (L.HeureConnexion == 0) duree = QStringLiteral("-");
    else if (StatutConnecte(L.Statut)) {
        const TDateTime maintenant = Horloge ? Horloge() : MaintenantLocal();
        const double ecoule = std::max(0.0, maintenant - L.HeureConnexion);
        const int32_t jours = int32_t(std::floor(ecoule));
        if (jours >= 2) duree = Format(LoadResString(SUCJours), {jours}) + u' ';
        else if (jours == 1) duree = Format(LoadResString(SUCJour), {jours}) + u' ';
        duree += HeureLongue(ecoule - jours);
    }
    t[int32_t(ColUC::TCUC_DureeCnx)] = duree;
    if (AfficherVersion) {
        t[int32_t(ColUC::TCUC_Appli)] = VersionAffichee(L.StrVersion);
        TypeVersion::TryDepuisChaine(t[int32_t(ColUC::TCUC_Appli)], L.Version);
    }
    L.StrAffiche = t;
}

void TAffichageListeUtilisateurConnecte::RemplirDepuisServeur(IServiceInfosServeur* AServeur)
{
    TAffUtilisateurConnecteDynArray lignes;
    bool exclusif = false;
    try {
        if (AServeur) AServeur->GetInfosClientsConnectes(TypeFiltresAffSession{TypeFiltreAffSession::FAS_ClientExecutable}, exclusif, lignes);
    } catch (const std::exception&) {
        // the list shows what it has: nothing of this answer
        lignes.clear();
    }
    Remplir(lignes, exclusif);
}

void TAffichageListeUtilisateurConnecte::Remplir(const TAffUtilisateurConnecteDynArray& ALignes, bool AServeurModeExclusif)
{
    Vider();
    ServeurModeExclusif = AServeurModeExclusif;
    try {
        // the temporary order: by relay, the relay itself first, then mode and name
        std::vector<int32_t> ordre(size_t(ALignes.size()));
        for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = int32_t(i);
        std::stable_sort(ordre.begin(), ordre.end(), [&](int32_t ia, int32_t ib) {
            const TypeAffUtilisateurConnecte& a = ALignes[ia];
            const TypeAffUtilisateurConnecte& b = ALignes[ib];
            if (a.IdentifiantPasserelle != b.IdentifiantPasserelle) return a.IdentifiantPasserelle < b.IdentifiantPasserelle;
            if (a.ConnexionDirecte != b.ConnexionDirecte) return a.ConnexionDirecte;
            if (a.GenreUtilisateur != b.GenreUtilisateur) return a.GenreUtilisateur < b.GenreUtilisateur;
            return a.StrIdentite < b.StrIdentite;
        });
        QHash<TGUID, int32_t> clientsParRelais;
        for (const TypeAffUtilisateurConnecte& l : ALignes)
            if (!l.ConnexionDirecte) ++clientsParRelais[l.IdentifiantPasserelle];
        QHash<uint8_t, uint32_t> lignesMode;
        QHash<QPair<TGUID, uint8_t>, uint32_t> lignesRelais;
        TypeAffUtilisateurConnecte relaisEnAttente;
        bool avecRelais = false;
        for (const int32_t i : ordre) {
            TypeAffUtilisateurConnecte l = ALignes[i];
            l.Visible = true;
            l.Deploye = true;
            l.Deployable = false;
            l.Pere = 0;
            const bool relais = l.GenreClient == GenreUC::GAV_Relais;
            const int32_t clients = relais ? clientsParRelais.value(l.IdentifiantPasserelle) : 0;
            CalculerTextes(l, clients);
            if (relais && l.ConnexionDirecte && clients > 0) {
                relaisEnAttente = l;
                avecRelais = true;
                continue;
            }
            l.GenreCumul = TypeGenreCumulUtilisateurConnecte::gcuc_aucun;
            if (!l.ConnexionDirecte || OrdonnerParMode) {
                if (OrdonnerParMode) {
                    uint32_t& mode = lignesMode[l.GenreUtilisateur];
                    if (!mode) {
                        TypeAffUtilisateurConnecte m{};
                        m.Visible = m.Deploye = m.Deployable = true;
                        m.GenreCumul = TypeGenreCumulUtilisateurConnecte::gcuc_mode;
                        m.GenreUtilisateur = l.GenreUtilisateur;
                        m.StrAffiche.resize(NombreColonnesUC);
                        m.StrAffiche[int32_t(ColUC::TCUC_Mode)] = TexteMode(l.GenreUtilisateur);
                        mode = Creer(m);
                    }
                    l.Pere = mode;
                }
                if (!l.ConnexionDirecte) {
                    const QPair<TGUID, uint8_t> cle(l.IdentifiantPasserelle, OrdonnerParMode ? l.GenreUtilisateur : uint8_t(0));
                    uint32_t& pere = lignesRelais[cle];
                    if (!pere) {
                        // a client whose relay is not in the answer still groups under one
                        TypeAffUtilisateurConnecte r{};
                        if (avecRelais && relaisEnAttente.IdentifiantPasserelle == l.IdentifiantPasserelle) {
                            r = relaisEnAttente;
                        } else {
                            r.GenreClient = GenreUC::GAV_Relais;
                            r.ConnexionDirecte = true;
                            r.IdentifiantPasserelle = l.IdentifiantPasserelle;
                            r.Statut = uint8_t(StatutUC::NonAutorise);
                            CalculerTextes(r, clientsParRelais.value(l.IdentifiantPasserelle));
                        }
                        if (OrdonnerParMode) r.GenreUtilisateur = l.GenreUtilisateur;
                        r.Pere = l.Pere;
                        r.Visible = r.Deployable = r.Deploye = true;
                        r.GenreCumul = TypeGenreCumulUtilisateurConnecte::gcuc_relais;
                        pere = Creer(r);
                    }
                    l.Pere = pere;
                }
            }
            Creer(l);
        }
    } catch (const std::exception&) {
        // the rows added so far stay
    }
    MettreAJourIndex(true);
}

void TAffichageListeUtilisateurConnecte::SetColonnesTri(const std::array<ColUC, 2>& AColonnes)
{
    FColonnesTri = AColonnes;
    MettreAJourIndex(true);
}

int32_t TAffichageListeUtilisateurConnecte::ComparerColonne(const TypeAffUtilisateurConnecte& A, const TypeAffUtilisateurConnecte& B,
                                                            ColUC AColonne) const
{
    int32_t r = 0;
    switch (AColonne) {
    case ColUC::TCUC_DureeCnx:
        // later connections first
        return A.HeureConnexion < B.HeureConnexion ? 1 : (A.HeureConnexion > B.HeureConnexion ? -1 : 0);
    case ColUC::TCUC_Appli:
        ComparerChainesAvecCasse(LibelleProduit(A.Produit), LibelleProduit(B.Produit), r);
        if (r == 0) ComparerChainesAvecCasse(NomValeur(A.GenreClient), NomValeur(B.GenreClient), r);
        if (r == 0 && AfficherVersion) r = TypeVersion::Comparer(A.Version, B.Version);
        return Signe(r);
    default:
        ComparerChainesAvecCasse(Texte(A, AColonne), Texte(B, AColonne), r);
        return Signe(r);
    }
}

int32_t TAffichageListeUtilisateurConnecte::ComparerPourTri(const TypeAffUtilisateurConnecte& A, const TypeAffUtilisateurConnecte& B)
{
    using K = TypeGenreCumulUtilisateurConnecte;
    if (A.GenreCumul == K::gcuc_mode || B.GenreCumul == K::gcuc_mode) {
        // the modes keep their fixed order
        return Signe(int32_t(A.GenreUtilisateur) - int32_t(B.GenreUtilisateur));
    }
    for (int32_t niveau = 0; niveau < 2; ++niveau) {
        const int32_t sens = LireIndicateurListe(niveau + 1);
        const int32_t r = ComparerColonne(A, B, FColonnesTri[size_t(niveau)]) * (sens == 0 ? 1 : sens);
        if (r != 0) return r;
    }
    if (const int32_t r = ComparerColonne(A, B, ColUC::TCUC_NomUtil)) return r;
    return ComparerColonne(A, B, ColUC::TCUC_DureeCnx);
}

bool TAffichageListeUtilisateurConnecte::GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos)
{
    TypeAffUtilisateurConnecte l;
    if (!LireArticle(ANumero, l)) return false;
    using K = TypeGenreCumulUtilisateurConnecte;
    if (l.GenreCumul == K::gcuc_relais) {
        // the grouping line says the relay's station and its count of connections
        AInfos = OrdonnerParMode ? TypeInfoCumul::CreateLevel(l.Deploye, 2, 3, TypeDessinCumul::dcTitre)
                                 : TypeInfoCumul::CreateLevel(l.Deploye, 1, 2, TypeDessinCumul::dcTitre);
        AInfos.Texte = Texte(l, ColUC::TCUC_Poste) + QStringLiteral(" : ") + Texte(l, ColUC::TCUC_NomUtil);
        AInfos.OptionsCumul.Inclure(TypeOptionCumul::ocDeployable);
        AInfos.OptionsCumul.Inclure(TypeOptionCumul::ocSelectionnable);
        return true;
    }
    if (l.GenreCumul == K::gcuc_mode && OrdonnerParMode) {
        AInfos = TypeInfoCumul::CreateLigneSeule(l.Deploye, TypeDessinCumul::dcTitre);
        AInfos.Texte = Texte(l, ColUC::TCUC_Mode);
        AInfos.OptionsCumul.Inclure(TypeOptionCumul::ocDeployable);
        return true;
    }
    return false;
}

QList<uint32_t> TAffichageListeUtilisateurConnecte::NumerosAffiches()
{
    QList<uint32_t> r;
    for (int32_t p = 1; p <= NombreLignes(); ++p) r.append(PositionEnNumero(p));
    return r;
}
