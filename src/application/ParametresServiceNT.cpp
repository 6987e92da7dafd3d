/*
 * Supplies the identity and command line under which a service is installed, and tells whether the
 * running process was started as one. The base class hands back the fields it was given. The
 * multi-server class passes an empty identifier and empty parameters to that base and computes
 * both at each call from the server's name and the product's version. Somme and Numeros feed the
 * identifier and the title alike, so a new name or version changes the two together.
 */
#include "application/ParametresServiceNT.h"
#include "application/ParametresServicesNTMultiServeur.h"
#include "core/Format.h"
#include "core/system/LigneDeCommande.h"
#include "core/text/MethodesMathematique.h"

TParametresServiceNT::TParametresServiceNT(ICompagnonParametresServicesNT* ACompagnon, const QString& AIdentifiant,
                                           const QString& ADescription, const QString& AExecutable,
                                           const QString& AParametresLigneDeCommande, const QStringList& ADependances,
                                           const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse)
    : inherited(true), FCompagnon(ACompagnon), FIdentifiant(AIdentifiant), FDescription(ADescription),
      FExecutable(AExecutable), FParametresLigneDeCommande(AParametresLigneDeCommande), FDependances(ADependances),
      FLogin(ALogin), FMotDePasse(AMotDePasse)
{
}

void TParametresServiceNT::Notifier(int32_t AEvenement, const QString& ATexte, IInterface* AObjet)
{
    if (FCompagnon) FCompagnon->Notifier(AEvenement, ATexte, AObjet);
}

bool TSingletonServiceNTVelloria::EstLance()
{
    const int32_t n = TLigneDeCommande::ParamCount();
    // Starts at 1 because entry 0 is the program itself.
    for (int32_t i = 1; i <= n; ++i) {
        const QString p = TLigneDeCommande::ParamStr(i);
        // mid(1) drops a single prefix character: "/SVC" matches, while "--svc" leaves "-svc" and
        // does not.
        if ((p.startsWith(u'-') || p.startsWith(u'/')) && p.mid(1).compare(QLatin1String("svc"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// ---- several servers of one product ----------------------------------------------------------

TParametresServicesNTMultiServeur::TParametresServicesNTMultiServeur(
    IInformationApplication* AInformationApplication, ICompagnonParametresServicesNT* ACompagnon, const QString& ANomServeur,
    const QString& APrefixeIdentifiant, const QString& APrefixeTitre, const QString& ADescription, const QString& AExecutable,
    const QStringList& ADependances, const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse)
    : inherited(ACompagnon, QString(), ADescription, AExecutable, QString(), ADependances, ALogin, AMotDePasse),
      FInformationApplication(AInformationApplication), FNomServeur(ANomServeur), FPrefixeIdentifiant(APrefixeIdentifiant),
      FPrefixeTitre(APrefixeTitre)
{
}

uint32_t TParametresServicesNTMultiServeur::Somme() const
{
    // Goes into the identifier, so another checksum here would give already installed servers a
    // different service name.
    return TMethodesMathematique::Crc32_Old(FNomServeur);
}

void TParametresServicesNTMultiServeur::Numeros(uint32_t& AMajeur, uint32_t& AMineur) const
{
    // Without application information both numbers stay 0, and prefix "P" gives an identifier
    // starting with "P00Service".
    AMajeur = AMineur = 0;
    if (!FInformationApplication) return;
    const TypeVersion v = FInformationApplication->GetVersion();
    // Later numbers are ignored: 2025.0.3.7 gives 2025 and 0, the same as 2025.0.
    AMajeur = v.Numeros.value(0);
    AMineur = v.Numeros.value(1);
}

QString TParametresServicesNTMultiServeur::GetIdentifiant()
{
    uint32_t majeur = 0, mineur = 0;
    Numeros(majeur, mineur);
    return Format(QStringLiteral("%s%d%dService%x"), {FPrefixeIdentifiant, majeur, mineur, Somme()});
}

QString TParametresServicesNTMultiServeur::GetParametresLigneDeCommande()
{
    QString nom = FNomServeur;
    // Backslashes go first; doubling them after the quotes would also double the ones added to
    // escape the quotes, turning a\" into a\\" and ending the argument too early.
    nom.replace(u'\\', QStringLiteral("\\\\"));
    nom.replace(u'"', QStringLiteral("\\\""));
    return Format(QStringLiteral(" -Serveur \"%s\""), {nom});
}

QString TParametresServicesNTMultiServeur::GetTitre()
{
    uint32_t majeur = 0, mineur = 0;
    Numeros(majeur, mineur);
    return Format(QStringLiteral("%s %d%d %s (%x)"), {FPrefixeTitre, majeur, mineur, GetNomAffichageServeur(), Somme()});
}
