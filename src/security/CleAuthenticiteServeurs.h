#pragma once
// The key that proves an administered server genuine: every console and every server of the
// system hold the same one, so it proves only that the peer was given it. It is a setting like the
// connection key: the built-in value until the application's parameter files give another.
#include "security/Chiffreur.h"
#include <QByteArray>
#include <QString>

QByteArray CleAuthenticiteServeurs();
// An empty array restores the built-in value; another length than 16 bytes raises "Échec de
// l'opération de chiffrement" and changes nothing.
void DefinirCleAuthenticiteServeurs(const QByteArray& ACle);
// The scrambled key in hexadecimal, as the parameter files keep it.
QString CleAuthenticiteServeursStockee();
// Reads that form; a text that is not one raises and changes nothing.
void AffecterCleAuthenticiteServeursStockee(const QString& AValeur);
// AES-128-CBC with that key and a zero vector.
RefPtr<IChiffreur> CreerChiffreurAuthenticiteServeur();
