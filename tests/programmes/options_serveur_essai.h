#pragma once
// The test data server's dynamic options: the four option sets of a data server at their defaults,
// sent as a server sends them; the text a console sends back is kept and answered at the next
// reading, and journaled as the options it changed ("IServiceASOptionsDynamiquesServeur.SetFluxXML
// modifiees=<set>.<option>=<value>,... sauvegarder=<sets>"), so that a scenario reads back what the
// administrator edited. A script's answer to GetFluxXML comes first (ServeurScripteEssai.h).
#include "servers/OptionsDynamiques.h"
#include "servers/OptionsDynamiquesFlux.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"

#include <QMap>
#include <QMutex>
#include <QXmlStreamReader>

VW_SERVICE_SCRIPTE(IServiceASOptionsDynamiquesServeur)

class TServiceOptionsDynamiquesEssai : public TServiceScripte_IServiceASOptionsDynamiquesServeur
{
    VW_CLASS(TServiceOptionsDynamiquesEssai, TServiceScripte_IServiceASOptionsDynamiquesServeur)
public:
    using inherited::inherited;

    QString GetFluxXML() override
    {
        const QString scripte = inherited::GetFluxXML();
        if (!scripte.isEmpty()) return scripte;
        QMutexLocker verrou(&FVerrou);
        if (FFlux.isEmpty()) {
            const QList<TOptionsWrapper*> ensembles = CreerWrappersOptionsDynamiquesAS();
            FFlux = FluxXMLOptionsDynamiques(ensembles, true);
            for (TOptionsWrapper* e : ensembles) FreeObject(e);
        }
        return FFlux;
    }

    void SetFluxXML(const QString& AFluxXML, const QList<QString>& AOptionsASauvegarder,
                    const QList<QString>& AFichiersOptionsASupprimer) override
    {
        QMutexLocker verrou(&FVerrou);
        const QMap<QString, QString> avant = Valeurs(FFlux), apres = Valeurs(AFluxXML);
        QStringList modifiees;
        for (auto it = apres.cbegin(); it != apres.cend(); ++it)
            if (avant.value(it.key(), QStringLiteral("\x01")) != it.value()) modifiees << it.key() + u'=' + it.value();
        FFlux = AFluxXML;
        verrou.unlock();
        ScriptServeurEssai().Recevoir(QStringLiteral("IServiceASOptionsDynamiquesServeur"), QStringLiteral("SetFluxXML"),
                                      {QStringLiteral("modifiees=") + modifiees.join(u','),
                                       QStringLiteral("sauvegarder=") + QStringList(AOptionsASauvegarder).join(u','),
                                       QStringLiteral("supprimer=") + QStringList(AFichiersOptionsASupprimer).join(u',')});
    }

private:
    // "<set>.<option>" -> value, for every element that names an option and its value
    static QMap<QString, QString> Valeurs(const QString& AFlux)
    {
        QMap<QString, QString> r;
        QXmlStreamReader x(AFlux);
        QString ensemble;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement) continue;
            const QXmlStreamAttributes a = x.attributes();
            if (x.name() == QLatin1String("optionsdyn")) ensemble = a.value(QLatin1String("nom")).toString();
            else if (a.hasAttribute(QLatin1String("nom")) && a.hasAttribute(QLatin1String("val")))
                r.insert(ensemble + u'.' + a.value(QLatin1String("nom")).toString(), a.value(QLatin1String("val")).toString());
        }
        return r;
    }

    QMutex FVerrou;
    QString FFlux;
};
