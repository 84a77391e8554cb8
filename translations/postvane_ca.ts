<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ca_ES">
<context>
    <name>TCefStreamDownloadHandler</name>
    <message>
        <source>Download failed: %1</source>
        <translation>Error en la baixada: %1</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Usage: postvane [mailto:ADDRESS]
       postvane --help | --version

Shows the provider&apos;s mail, calendar, contacts and tasks in one window.

  mailto:ADDRESS  opens the mail application&apos;s compose view for the address,
                  in the window already open if there is one
  --help          prints this text
  --version       prints the program&apos;s version

Any other command line is ignored. A start while the program already runs on the same
cache folder brings its window forward instead of opening a second one.
</source>
        <translation>Ús: postvane [mailto:ADREÇA]
    postvane --help | --version

Mostra el correu, el calendari, els contactes i les tasques del proveïdor
en una sola finestra.

  mailto:ADREÇA  obre la vista de redacció de l&apos;aplicació de correu per a aquesta
                 adreça, a la finestra ja oberta si n&apos;hi ha una
  --help         mostra aquest text
  --version      mostra la versió del programa

Qualsevol altra línia d&apos;ordres s&apos;ignora. Si el programa ja s&apos;executa amb la mateixa
carpeta de memòria cau, tornar-lo a iniciar porta la seva finestra al davant en lloc
d&apos;obrir-ne una altra.
</translation>
    </message>
</context>
<context>
    <name>TDesktopNotifications</name>
    <message>
        <source>Open</source>
        <translation>Obre</translation>
    </message>
</context>
<context>
    <name>TFindBar</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Could not open %1</source>
        <translation>No s&apos;ha pogut obrir %1</translation>
    </message>
    <message>
        <source>%1 wants to use your camera. Allow it?</source>
        <translation>%1 vol fer servir la càmera. Ho permets?</translation>
    </message>
    <message>
        <source>%1 wants to use your microphone. Allow it?</source>
        <translation>%1 vol fer servir el micròfon. Ho permets?</translation>
    </message>
    <message>
        <source>%1 wants to use your camera and microphone. Allow it?</source>
        <translation>%1 vol fer servir la càmera i el micròfon. Ho permets?</translation>
    </message>
    <message>
        <source>%1 wants to share your screen. Allow it?</source>
        <translation>%1 vol compartir la teva pantalla. Ho permets?</translation>
    </message>
    <message>
        <source>%1 wants to share your screen and its sound. Allow it?</source>
        <translation>%1 vol compartir la teva pantalla i el seu so. Ho permets?</translation>
    </message>
    <message>
        <source>Cannot keep the sign-in: %1</source>
        <translation>No es pot conservar l&apos;inici de sessió: %1</translation>
    </message>
    <message>
        <source>Printing failed</source>
        <translation>No s&apos;ha pogut imprimir</translation>
    </message>
</context>
<context>
    <name>TProxyDialog</name>
    <message>
        <source>The proxy %1 asks for a user name and password.</source>
        <translation>El servidor intermediari %1 demana un nom d&apos;usuari i una contrasenya.</translation>
    </message>
    <message>
        <source>It says: &quot;%1&quot;</source>
        <translation>Diu: «%1»</translation>
    </message>
    <message>
        <source>Proxy sign-in</source>
        <translation>Inici de sessió al servidor intermediari</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nom d&apos;usuari:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contrasenya:</translation>
    </message>
</context>
<context>
    <name>TTray</name>
    <message>
        <source>TORVEN Postvane - %1 unread</source>
        <translation>TORVEN Postvane - %1 sense llegir</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Surt</translation>
    </message>
</context>
<context>
    <name>TWebEngine</name>
    <message>
        <source>its helper process %1</source>
        <translation>el seu procés auxiliar %1</translation>
    </message>
    <message>
        <source>its resources %1</source>
        <translation>els seus recursos %1</translation>
    </message>
    <message>
        <source>The browser engine cannot start: %1 not found.</source>
        <translation>El motor del navegador no es pot iniciar. No es troba: %1.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> ni </translation>
    </message>
</context>
</TS>
