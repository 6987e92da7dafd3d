// Reads a list of proxies as a peer sends it (a count, then each proxy with its class name, in
// the full form or with "v1" in the V1 form) from a file, and prints one line per proxy: its
// service, its number of methods, and whether it binds to a declaration of this program. It
// calls no declaration of its own: what it knows comes from the start-up declarations.
#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: proxy_list_reader <file> [v1]\n");
        return 2;
    }
    QFile fichier(QString::fromLocal8Bit(argv[1]));
    if (!fichier.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    const TypeClasseFormatSerialisation format =
        argc > 2 && QByteArray(argv[2]) == "v1" ? TFSSerialisationGeneriqueV1::Classe() : TFSTout::Classe();
    try {
        TBytesStream flux(fichier.readAll());
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        TListeProxiesServicesInvocables liste;
        const int32_t n = LireNombreElements(&f, 4);
        for (int32_t i = 0; i < n; ++i) {
            const RefPtr<IProxyServiceInvocable> p = f.DeserialiserInterfaceDe<IProxyServiceInvocable>(format);
            const RefPtr<IInfoServiceInvocable> d = Interroger<IAvecInfoServiceInvocable>(p)->GetInfoService();
            void* service = nullptr;
            const bool liee = p->QueryInterface(p->GetService(), &service) == S_OK;
            if (liee) p->Release();
            std::printf("%s %d %s\n", qUtf8Printable(d->GetNom()), d->GetNombreMethodes(), liee ? "liee" : "non liee");
            liste.AjouterProxy(p.Get());
        }
        liste.Vider();
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    return 0;
}
