#pragma once
// What the application object checks and applies of the security settings before anything can
// open a channel: the connection key the option files give, and the AES self-test.

// Takes the connection key and the servers' authenticity key of the library options (their
// scrambled form; empty keeps the built-in key). A value that cannot be read raises a French error: the program must not start with a key
// other than the one it was given.
void AppliquerCleConnexionOptions();

// Runs the AES self-test; its failure raises a French error that stops the start-up.
void ExigerAutoTestChiffreurAES(bool (*AAutoTest)() = nullptr);
