/*
 * Keeps the e-mail sending profiles in one process-wide list and serves reads and changes on it.
 * Each service method runs its inherited counterpart before it touches the list, so an exception
 * thrown there leaves the profiles as they were. Profiles go in and out as duplicates, and a
 * change or a deletion finds its target by identifier.
 */
#include "profils_messagerie_essai.h"

#include "core/Exception.h"

namespace {

TypeProfilMessagerie ProfilInitial(const QString& AIdentifiant, const QString& ANom, const QString& AServeur)
{
    TypeProfilMessagerie p;
    p.Identifiant = AIdentifiant;
    p.Nom = ANom;
    TypeParametresSmtp defaut = ParametresSmtpParDefaut();
    defaut.InitialiserValeursChiffrees();
    p.ConfigSmtp = defaut.ConfigSmtp;
    p.ConfigSmtp.NomServeur = AServeur;
    p.ConfigSmtp.PortTcpServeur = 587;
    p.ConfigSmtp.TimeOut = 30000;
    p.ConfigSmtp.AvecAuthentification = true;
    p.ConfigSmtp.Identifiant = TypeLoginChiffre::Create(QStringLiteral("envoi@lycee.exemple"));
    p.ConfigSmtp.Identifiant.FModeComparaison = 0;
    p.ConfigSmtp.Confirmes = true;
    return p;
}

// Built on the first call and then shared by all service objects, so a change outlives the object
// that made it.
TArrayProfilMessagerie& Profils()
{
    static TArrayProfilMessagerie profils = [] {
        TArrayProfilMessagerie p;
        p.push_back(ProfilInitial(QStringLiteral("P1"), QStringLiteral("Secrétariat"), QStringLiteral("smtp.lycee.exemple")));
        p.push_back(ProfilInitial(QStringLiteral("P2"), QStringLiteral("Vie scolaire"), QStringLiteral("smtp.vie-scolaire.exemple")));
        return p;
    }();
    return profils;
}

// Starts at 3 because P1 and P2 are taken, and never goes back: once P3 is added and deleted, the
// next profile is P4.
int32_t GProchain = 3;   // NOLINT: the program's one counter

// Throws instead of returning end(), so callers use the iterator without testing it.
TArrayProfilMessagerie::iterator Trouver(const QString& AIdentifiant)
{
    auto& p = Profils();
    const auto i = std::find_if(p.begin(), p.end(), [&](const TypeProfilMessagerie& A) { return A.Identifiant == AIdentifiant; });
    if (i == p.end()) throw Exception(QStringLiteral("Le profil d'envoi d'e-mails \"%1\" n'existe pas.").arg(AIdentifiant));
    return i;
}

} // namespace

TArrayProfilMessagerie TServiceProfilsMessagerieEssai::RecupererListe()
{
    inherited::RecupererListe();
    TArrayProfilMessagerie copie;
    for (const TypeProfilMessagerie& p : Profils()) copie.push_back(p.Dupliquer());
    return copie;
}

void TServiceProfilsMessagerieEssai::AjouterProfil(const TypeProfilMessagerie& AProfil)
{
    inherited::AjouterProfil(AProfil);
    TypeProfilMessagerie p = AProfil.Dupliquer();
    // Replaces whatever identifier the caller put in the profile.
    p.Identifiant = QStringLiteral("P%1").arg(GProchain++);
    Profils().push_back(std::move(p));
}

void TServiceProfilsMessagerieEssai::ModifierProfil(const QString& AIdentifiant, const TypeProfilMessagerie& AProfil)
{
    inherited::ModifierProfil(AIdentifiant, AProfil);
    auto i = Trouver(AIdentifiant);
    *i = AProfil.Dupliquer();
    // The assignment above also brought in AProfil's own identifier; the requested one is put back
    // so that the profile can still be found under it.
    i->Identifiant = AIdentifiant;
}

void TServiceProfilsMessagerieEssai::SupprimerProfil(const QString& AIdentifiant)
{
    inherited::SupprimerProfil(AIdentifiant);
    Profils().erase(Trouver(AIdentifiant));
}
