#pragma once
// The queue of one sending: the caller asks it for new HTML mails, fills them, and sends them
// all at once through the send method, the converter and the send protection of the e-mail
// parameters. Each mail gets its boundary and its Message-ID, unique to the queue.
#include "core/execution/Progression.h"
#include "core/execution/Traceur.h"
#include "mail/CourrierHtml.h"
#include "network/ParametresInternet.h"
#include <QString>
#include <memory>
#include <type_traits>

struct IInformationApplication;

class TEnvoiCourriersHtml
{
public:
    // The mailer is ANomProduitEtVersion, else ANomGeneriqueProduit, which also goes into the
    // identifiers.
    TEnvoiCourriersHtml(const QString& ANomGeneriqueProduit, const QString& ANomProduitEtVersion, bool AInhiberCopieCourrier);
    // The product's name, and its name with four version numbers as mailer.
    static std::unique_ptr<TEnvoiCourriersHtml> CreateStd(IInformationApplication* AInformationApplication,
                                                          bool AInhiberCopieCourrier);
    ~TEnvoiCourriersHtml();
    TEnvoiCourriersHtml(const TEnvoiCourriersHtml&) = delete;
    TEnvoiCourriersHtml& operator=(const TEnvoiCourriersHtml&) = delete;

    // A new, empty mail, owned by the queue.
    TCourrierHtml* AjouterCourrier() { return AjouterCourrierDeClasse<TCourrierHtml>(); }
    template <typename T>
    T* AjouterCourrierDeClasse()
    {
        static_assert(std::is_base_of_v<TCourrierHtml, T>);
        const QString variable = FPartieVariable + QString::number(FCourriers.Count());
        auto courrier = std::make_unique<T>(QStringLiteral("NouvelleSection") + variable);
        T* c = courrier.get();
        Preparer(*c, variable);
        FCourriers.Ajouter(std::move(courrier));
        return c;
    }

    // Results, not exceptions: incomplete parameters, an empty queue outside a test, a field
    // that would break the headers, a refusal of the protection. Raises "Erreur interne
    // (réentrance)" when called again, and lets through what the converter or the method raises.
    RefPtr<IResultat> EnvoyerTout(const TypeParametresEmail& AParametres, bool APourTest, TCustomTraceur* ATraceur,
                                  bool APrioritaire, ICallbackEMail* ACallback);

    int32_t NombreCourriersHtml() const { return FCourriers.Count(); }
    IProgression* Progression() const { return FProgression.Get(); }
    void SetProgression(IProgression* AProgression) { FProgression = AProgression; }

    const QString& NomMailer() const { return FNomMailer; }
    // "." product "." random "@" host: the random part, drawn once per queue, keeps two queues
    // of the same millisecond (or of an hour the clock went back over) apart.
    const QString& SuffixeMessageId() const { return FSuffixeMessageId; }

private:
    TListeCourriersHtml FCourriers;
    QString FPartieVariable;
    QString FNomMailer;
    QString FSuffixeMessageId;
    RefPtr<IMethodeEnvoiEMail> FMethodeEnvoiEMail;
    bool FInhiberCopieCourrier;
    RefPtr<IProgression> FProgression;

    void Preparer(TCourrierHtml& ACourrier, const QString& APartieVariable) const;
};
