// Peer-check tool for the transactional persisted base.
//   serveur <path> <batch>: creates the base (held read-write), answers "pret" and "base <hex>"
//          (the whole base as a stream), then for each line "commit" runs one transaction of
//          <batch> changes (a nested transaction committed, another rolled back), answers each
//          command flow sent to the clients as "flux <hex>" and then "ok <n>"; "boucle" commits
//          without end; "contenu" answers "contenu <groups and users>"; "fin" ends.
//   console: reads those lines on its input ("base", "flux") as a client copy; "contenu" as above.
//   lire <path>: reads the base file and answers "contenu ...".
#include "database/base/NetBaseTransEssai_testsupport.h"
#include <QTemporaryDir>
#include <iostream>
#include <string>

namespace {

QByteArray Hex(const QByteArray& AOctets)
{
    return AOctets.toHex();
}

void Repondre(const QByteArray& ALigne)
{
    std::cout << ALigne.constData() << std::endl;
}

QByteArray Contenu(TBaseXiEssai* ABase)
{
    return "contenu " + ContenuEssai(ABase).join(QLatin1Char('|')).toUtf8();
}

// One transaction: creations and changes, a nested level committed and one rolled back.
void Transaction(TBaseTransInstanciee& AMonde, int32_t ALot, int32_t ANumero)
{
    TBaseXiEssai* t = AMonde.Tables();
    const RefPtr<ITransactionBase> externe = AMonde.Base()->DebuterTransaction(false);
    const uint32_t g = t->Groupe(QStringLiteral("groupe %1").arg(ANumero));
    for (int32_t i = 1; i + 1 < ALot; ++i) {
        if (i % 2 == 1) {
            const RefPtr<ITransactionBase> interne = externe->DebuterSousTransaction();
            t->Utilisateur(QStringLiteral("u%1_%2").arg(ANumero).arg(i), t->Groupes->IdentDeNumero(g));
            interne->Commit();
        } else {
            TypeGroupeEssai a;
            t->Groupes->TryGetArticle(g, a);
            a.Nom = QStringLiteral("groupe %1 v%2").arg(ANumero).arg(i);
            t->Groupes->ModifierAvecControle(g, a);
        }
    }
    const RefPtr<ITransactionBase> annulee = externe->DebuterSousTransaction();
    t->Groupe(QStringLiteral("jamais %1").arg(ANumero));
    annulee->Rollback();
    if (ALot > 1) t->Utilisateur(QStringLiteral("dernier%1").arg(ANumero), 0);
    externe->Commit();
}

int Serveur(const QString& AChemin, int32_t ALot)
{
    const RefPtr<TInstanciateurTransEssai> instanciateur(NewObject<TInstanciateurTransEssai>());
    TBaseTransInstanciee monde(instanciateur.Get());
    monde.Base()->CreerEtOuvrir(AChemin, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
    const RefPtr<TControleurFichierEssai> controleur(NewObject<TControleurFichierEssai>(monde.Base()));
    controleur->Envoi = [](const QByteArray& AFlux) { Repondre("flux " + Hex(AFlux)); };
    monde.Base()->SetControleur(controleur.Get(), nullptr);
    monde.Base()->SetVerrouillee(true);
    Repondre("pret");
    {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(
            NewObject<TBinaryFormatter>(QStringConverter::Utf8, NewObject<TBytesStream>(), true));
        monde.Base()->EcrireFichierDans(f.get(), false);
        Repondre("base " + Hex(static_cast<TBytesStream*>(f->GetFlux())->Bytes()));
    }
    int32_t n = 0;
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        if (ligne == "commit") {
            Transaction(monde, ALot, ++n);
            Repondre("ok " + QByteArray::number(n));
        } else if (ligne == "boucle") {
            for (;;) {
                Transaction(monde, ALot, ++n);
                Repondre("ok " + QByteArray::number(n));
            }
        } else if (ligne == "contenu") {
            Repondre(Contenu(monde.Tables()));
        } else if (ligne == "fin") {
            break;
        }
    }
    monde.Base()->SetControleur(nullptr, nullptr);
    return 0;
}

int Console()
{
    const RefPtr<TInstanciateurTransEssai> instanciateur(NewObject<TInstanciateurTransEssai>());
    TBaseTransInstanciee monde(instanciateur.Get());
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        const QByteArray l = QByteArray::fromStdString(ligne);
        try {
            if (l.startsWith("base ")) {
                std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(
                    QStringConverter::Utf8, NewObject<TBytesStream>(QByteArray::fromHex(l.mid(5))), true));
                RefPtr<IResultat> r;
                monde.Base()->LireBaseDepuisStream(r, f.get(), nullptr, nullptr, 0);
                Repondre("lue");
            } else if (l.startsWith("flux ")) {
                monde.Base()->Journal()->LireCommandes(QByteArray::fromHex(l.mid(5)), nullptr, false, true);
            } else if (l == "contenu") {
                Repondre(Contenu(monde.Tables()));
            }
        } catch (const Exception& E) {
            Repondre("erreur " + E.Message().toUtf8());
        }
    }
    return 0;
}

int Lire(const QString& AChemin)
{
    const RefPtr<TInstanciateurTransEssai> instanciateur(NewObject<TInstanciateurTransEssai>());
    TBaseTransInstanciee monde(instanciateur.Get());
    try {
        RefPtr<IResultat> r;
        monde.Base()->LireBaseDepuisFichiers(r, AChemin, {TypeModeOuvertureFichier::GOF_LectureSeule}, nullptr, 0, 0,
                                             TypeProduitVelloriaWorks::PVW_MD, false);
        Repondre(Contenu(monde.Tables()));
    } catch (const Exception& E) {
        Repondre("erreur " + E.Message().toUtf8());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    DeclarerClassesNetBaseTrans();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "serveur" && argc > 3) return Serveur(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (mode == "console") return Console();
    if (mode == "lire" && argc > 2) return Lire(QString::fromLocal8Bit(argv[2]));
    std::cerr << "usage : base_transactionnelle serveur <chemin> <lot> | console | lire <chemin>" << std::endl;
    return 2;
}
