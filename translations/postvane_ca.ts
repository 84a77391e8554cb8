<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ca_ES">
<context>
    <name>TAccountFolders</name>
    <message>
        <source>The folder of the account %1 cannot be used: %2.</source>
        <translation>No es pot fer servir la carpeta del compte %1: %2.</translation>
    </message>
</context>
<context>
    <name>TBehaviour</name>
    <message>
        <source>Keep running in the background</source>
        <translation>Continua executant-se en segon pla</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Inicia amb l&apos;escriptori</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>No molestis</translation>
    </message>
    <message>
        <source>%1 - do not disturb</source>
        <translation>%1 - no molestis</translation>
    </message>
</context>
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
        <source>postvane: &quot;%1&quot; is not an account name: use 1 to %2 letters, digits, &apos;-&apos; or &apos;_&apos;</source>
        <translation>postvane: «%1» no és un nom de compte: feu servir d&apos;1 a %2 lletres, xifres, &apos;-&apos; o &apos;_&apos;</translation>
    </message>
    <message>
        <source>postvane: write the account&apos;s name after a blank: --account NAME</source>
        <translation>postvane: escriviu el nom del compte després d&apos;un espai: --account NOM</translation>
    </message>
    <message>
        <source>postvane: --account is given more than once</source>
        <translation>postvane: --account apareix més d&apos;una vegada</translation>
    </message>
    <message>
        <source>postvane: --account needs a name</source>
        <translation>postvane: --account necessita un nom</translation>
    </message>
    <message>
        <source>postvane: %1 takes no value</source>
        <translation>postvane: %1 no admet cap valor</translation>
    </message>
    <message>
        <source>postvane: %1 is given more than once</source>
        <translation>postvane: %1 apareix més d&apos;una vegada</translation>
    </message>
    <message>
        <source>postvane: %1 goes with no other argument</source>
        <translation>postvane: %1 no admet cap altre argument</translation>
    </message>
    <message>
        <source>postvane: --quit ends the program with every account&apos;s window: it takes no --account</source>
        <translation>postvane: --quit tanca el programa amb les finestres de tots els comptes: no admet --account</translation>
    </message>
    <message>
        <source>Usage: postvane [--account NAME] [mailto:ADDRESS]
       postvane [--account NAME] --background
       postvane [--account NAME] --preferences
       postvane --quit
       postvane --help | --version

Shows the provider&apos;s mail, calendar, contacts and tasks in one window.

  --account NAME  opens the window of account NAME (1 to 32 letters, digits,
                  &apos;-&apos; or &apos;_&apos;), with its own sign-in and settings; created on
                  first use. Without it, the default account&apos;s window
  mailto:ADDRESS  opens the mail application&apos;s compose view for the address,
                  in the window already open if there is one
  --background    starts with the window hidden in the tray (minimised where
                  there is no tray); does nothing when the program runs already
  --preferences   shows the window and its Preferences dialog, in the program
                  already running if there is one
  --quit          asks the running program to quit, as the tray&apos;s Quit; starts
                  nothing when none runs
  --help          prints this text
  --version       prints the program&apos;s version

--preferences and --quit go with no other argument (--preferences may have
--account NAME). Any other command line is ignored. A start while the program
already runs on the same cache folder hands over to it: it opens or brings
forward the account&apos;s window.
</source>
        <translation>Ús: postvane [--account NOM] [mailto:ADREÇA]
    postvane [--account NOM] --background
    postvane [--account NOM] --preferences
    postvane --quit
    postvane --help | --version

Mostra el correu, el calendari, els contactes i les tasques del proveïdor
en una sola finestra.

  --account NOM  obre la finestra del compte NOM (d&apos;1 a 32 lletres, xifres, &apos;-&apos;
                 o &apos;_&apos;), amb el seu propi inici de sessió i la seva configuració;
                 es crea la primera vegada. Sense això, la finestra del compte
                 predeterminat
  mailto:ADREÇA  obre la vista de redacció de l&apos;aplicació de correu per a aquesta
                 adreça, a la finestra ja oberta si n&apos;hi ha una
  --background   s&apos;inicia amb la finestra amagada a la safata del sistema
                 (minimitzada si no hi ha safata); no fa res si el programa
                 ja s&apos;està executant
  --preferences  mostra la finestra i el seu diàleg de Preferències, al programa
                 que ja s&apos;executa si n&apos;hi ha un
  --quit         demana al programa en execució que es tanqui, com Surt a la
                 safata; no inicia res si no n&apos;hi ha cap en execució
  --help         mostra aquest text
  --version      mostra la versió del programa

--preferences i --quit no admeten cap altre argument (--preferences admet
--account NOM). Qualsevol altra línia d&apos;ordres s&apos;ignora. Si el programa ja
s&apos;executa amb la mateixa carpeta de memòria cau, tornar-lo a iniciar li passa la
petició: obre la finestra del compte o la porta al davant.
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
    <message>
        <source>Find in page</source>
        <translation>Cerca a la pàgina</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Esborra</translation>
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
    <message>
        <source>Page loading</source>
        <translation>Càrrega de la pàgina</translation>
    </message>
</context>
<context>
    <name>TNotificationBound</name>
    <message>
        <source>1 new notification</source>
        <translation>1 notificació nova</translation>
    </message>
    <message numerus="yes">
        <source>%n new notifications</source>
        <translation>
            <numerusform>%n notificació nova</numerusform>
            <numerusform>%n notificacions noves</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Preferències</translation>
    </message>
    <message>
        <source>&amp;Keep running in the background</source>
        <translation>&amp;Continua executant-se en segon pla</translation>
    </message>
    <message>
        <source>&amp;Start with the desktop</source>
        <translation>&amp;Inicia amb l&apos;escriptori</translation>
    </message>
    <message>
        <source>&amp;Do not disturb</source>
        <translation>&amp;No molestis</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clar</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Fosc</translation>
    </message>
    <message>
        <source>&amp;Colour scheme:</source>
        <translation>&amp;Esquema de colors:</translation>
    </message>
    <message>
        <source>The pages take a changed colour scheme at the next start.</source>
        <translation>Les pàgines prenen el nou esquema de colors en el proper inici.</translation>
    </message>
    <message>
        <source>&amp;Rest hidden applications after</source>
        <translation>Deixa en &amp;repòs les aplicacions amagades després de</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Minutes before a hidden application rests</source>
        <translation>Minuts abans que una aplicació amagada quedi en repòs</translation>
    </message>
</context>
<context>
    <name>TPrivateFolder</name>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 pertany a un altre usuari</translation>
    </message>
    <message>
        <source>%1 is a symbolic link</source>
        <translation>%1 és un enllaç simbòlic</translation>
    </message>
    <message>
        <source>%1 holds %2, which belongs to another user</source>
        <translation>%1 conté %2, que pertany a un altre usuari</translation>
    </message>
    <message>
        <source>%1 is in %2, which other users may change</source>
        <translation>%1 és a %2, que altres usuaris poden canviar</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <translation>no es pot crear %1</translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation>no es pot crear %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 no és una carpeta</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>no es pot obrir %1: %2</translation>
    </message>
    <message>
        <source>cannot make %1 private: %2</source>
        <translation>no es pot fer privada %1: %2</translation>
    </message>
    <message>
        <source>cannot write in %1: %2</source>
        <translation>no es pot escriure a %1: %2</translation>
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
    <name>TSecurityKey</name>
    <message>
        <source>the key did not answer in time.</source>
        <translation>la clau no ha respost a temps.</translation>
    </message>
    <message>
        <source>this key is not registered with the site.</source>
        <translation>aquesta clau no està registrada al lloc.</translation>
    </message>
    <message>
        <source>this key is already registered with the site.</source>
        <translation>aquesta clau ja està registrada al lloc.</translation>
    </message>
    <message>
        <source>too many wrong PINs: remove the key and insert it again.</source>
        <translation>massa PIN incorrectes: retira la clau i torna-la a inserir.</translation>
    </message>
    <message>
        <source>the key is locked after too many wrong PINs; it must be reset.</source>
        <translation>la clau s&apos;ha bloquejat després de massa PIN incorrectes; cal restablir-la.</translation>
    </message>
    <message>
        <source>the key was removed while its PIN was entered.</source>
        <translation>s&apos;ha retirat la clau mentre se n&apos;introduïa el PIN.</translation>
    </message>
    <message>
        <source>this key cannot do what the site asks.</source>
        <translation>aquesta clau no pot fer el que demana el lloc.</translation>
    </message>
    <message>
        <source>the key has no room left.</source>
        <translation>a la clau no li queda espai.</translation>
    </message>
    <message>
        <source>it was refused.</source>
        <translation>s&apos;ha rebutjat.</translation>
    </message>
    <message>
        <source>the key reported an error.</source>
        <translation>la clau ha informat d&apos;un error.</translation>
    </message>
    <message>
        <source>The key&apos;s own check of the user is locked: enter its PIN.</source>
        <translation>La verificació de l&apos;usuari pròpia de la clau està bloquejada: introdueix-ne el PIN.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>PIN incorrecte.</translation>
    </message>
    <message>
        <source>The PIN is too short.</source>
        <translation>El PIN és massa curt.</translation>
    </message>
    <message>
        <source>The PIN holds characters the key does not take.</source>
        <translation>El PIN conté caràcters que la clau no admet.</translation>
    </message>
    <message>
        <source>The new PIN must differ from the current one.</source>
        <translation>El PIN nou ha de ser diferent de l&apos;actual.</translation>
    </message>
</context>
<context>
    <name>TSecurityKeyDialog</name>
    <message>
        <source>Security key - </source>
        <translation>Clau de seguretat - </translation>
    </message>
    <message>
        <source>The new PIN again</source>
        <translation>Repeteix el PIN nou</translation>
    </message>
    <message>
        <source>New PIN</source>
        <translation>PIN nou</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Choose the account to sign in to %1 with:</source>
        <translation>Tria el compte amb què vols iniciar la sessió a %1:</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Inicia la sessió</translation>
    </message>
    <message>
        <source>Enter your security key&apos;s PIN to sign in to %1.</source>
        <translation>Introdueix el PIN de la teva clau de seguretat per iniciar la sessió a %1.</translation>
    </message>
    <message>
        <source>%1 needs your security key to have a PIN. Choose one of at least %2 characters.</source>
        <translation>%1 necessita que la teva clau de seguretat tingui un PIN. Tria&apos;n un d&apos;almenys %2 caràcters.</translation>
    </message>
    <message>
        <source>Your security key&apos;s PIN must be changed to sign in to %1. Choose a new one of at least %2 characters.</source>
        <translation>Per iniciar la sessió a %1 cal canviar el PIN de la teva clau de seguretat. Tria&apos;n un de nou d&apos;almenys %2 caràcters.</translation>
    </message>
    <message>
        <source>1 attempt left before the key locks.</source>
        <translation>Queda 1 intent abans que la clau es bloquegi.</translation>
    </message>
    <message numerus="yes">
        <source>%n attempts left before the key locks.</source>
        <translation>
            <numerusform>Queda %n intent abans que la clau es bloquegi.</numerusform>
            <numerusform>Queden %n intents abans que la clau es bloquegi.</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>D&apos;acord</translation>
    </message>
    <message>
        <source>Touch your security key to sign in to %1.</source>
        <translation>Toca la teva clau de seguretat per iniciar la sessió a %1.</translation>
    </message>
    <message>
        <source>Signing in to %1 with your security key failed: %2</source>
        <translation>No s&apos;ha pogut iniciar la sessió a %1 amb la teva clau de seguretat: %2</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Torna-ho a provar</translation>
    </message>
</context>
<context>
    <name>TSideMenu</name>
    <message>
        <source>Applications</source>
        <translation>Aplicacions</translation>
    </message>
</context>
<context>
    <name>TSingleInstance</name>
    <message>
        <source>The program already runs on %1, but does not answer.</source>
        <translation>El programa ja s&apos;està executant a %1, però no respon.</translation>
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
    <message>
        <source>Default account</source>
        <translation>Compte predeterminat</translation>
    </message>
    <message>
        <source>%1: %2 unread</source>
        <translation>%1: %2 sense llegir</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferències…</translation>
    </message>
    <message>
        <source>TORVEN Postvane keeps running</source>
        <translation>TORVEN Postvane continua en marxa</translation>
    </message>
    <message>
        <source>Its window is closed, and your notifications still come. Start TORVEN Postvane again, or choose this notification, to bring the window back.</source>
        <translation>La seva finestra és tancada i les teves notificacions continuen arribant. Torna a iniciar TORVEN Postvane, o tria aquesta notificació, per recuperar la finestra.</translation>
    </message>
</context>
<context>
    <name>TUserFolders</name>
    <message>
        <source>The folder for the program&apos;s data cannot be used: %1.</source>
        <translation>No es pot fer servir la carpeta de les dades del programa: %1.</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME names a folder</source>
        <translation>ni XDG_DATA_HOME ni HOME indiquen cap carpeta</translation>
    </message>
    <message>
        <source>cannot enter %1</source>
        <translation>no es pot entrar a %1</translation>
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
