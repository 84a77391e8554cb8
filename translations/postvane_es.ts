<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TAccountFolders</name>
    <message>
        <source>The folder of the account %1 cannot be used: %2.</source>
        <translation>No se puede usar la carpeta de la cuenta %1: %2.</translation>
    </message>
</context>
<context>
    <name>TBehaviour</name>
    <message>
        <source>Keep running in the background</source>
        <translation>Seguir ejecutándose en segundo plano</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Iniciar con el escritorio</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>No molestar</translation>
    </message>
    <message>
        <source>%1 - do not disturb</source>
        <translation>%1 - no molestar</translation>
    </message>
</context>
<context>
    <name>TCefStreamDownloadHandler</name>
    <message>
        <source>Download failed: %1</source>
        <translation>Error en la descarga: %1</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>postvane: &quot;%1&quot; is not an account name: use 1 to %2 letters, digits, &apos;-&apos; or &apos;_&apos;</source>
        <translation>postvane: «%1» no es un nombre de cuenta: use de 1 a %2 letras, dígitos, &apos;-&apos; o &apos;_&apos;</translation>
    </message>
    <message>
        <source>postvane: write the account&apos;s name after a blank: --account NAME</source>
        <translation>postvane: escriba el nombre de la cuenta tras un espacio: --account NOMBRE</translation>
    </message>
    <message>
        <source>postvane: --account is given more than once</source>
        <translation>postvane: --account aparece más de una vez</translation>
    </message>
    <message>
        <source>postvane: --account needs a name</source>
        <translation>postvane: --account necesita un nombre</translation>
    </message>
    <message>
        <source>postvane: %1 takes no value</source>
        <translation>postvane: %1 no admite ningún valor</translation>
    </message>
    <message>
        <source>postvane: %1 is given more than once</source>
        <translation>postvane: %1 aparece más de una vez</translation>
    </message>
    <message>
        <source>postvane: %1 goes with no other argument</source>
        <translation>postvane: %1 no admite ningún otro argumento</translation>
    </message>
    <message>
        <source>postvane: --quit ends the program with every account&apos;s window: it takes no --account</source>
        <translation>postvane: --quit cierra el programa con las ventanas de todas las cuentas: no admite --account</translation>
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
        <translation>Uso: postvane [--account NOMBRE] [mailto:DIRECCIÓN]
     postvane [--account NOMBRE] --background
     postvane [--account NOMBRE] --preferences
     postvane --quit
     postvane --help | --version

Muestra el correo, el calendario, los contactos y las tareas del proveedor
en una sola ventana.

  --account NOMBRE  abre la ventana de la cuenta NOMBRE (de 1 a 32 letras, dígitos,
                    &apos;-&apos; o &apos;_&apos;), con su propio inicio de sesión y su propia
                    configuración; se crea la primera vez. Sin ella, la ventana de
                    la cuenta predeterminada
  mailto:DIRECCIÓN  abre la vista de redacción de la aplicación de correo para esa
                    dirección, en la ventana ya abierta si la hay
  --background      arranca con la ventana oculta en la bandeja del sistema
                    (minimizada si no hay bandeja); no hace nada si el programa
                    ya se está ejecutando
  --preferences     muestra la ventana y su diálogo de Preferencias, en el
                    programa ya en ejecución si lo hay
  --quit            pide al programa en ejecución que se cierre, como Salir en la
                    bandeja; no inicia nada si no hay ninguno en ejecución
  --help            muestra este texto
  --version         muestra la versión del programa

--preferences y --quit no admiten ningún otro argumento (--preferences admite
--account NOMBRE). Cualquier otra línea de órdenes se ignora. Si el programa ya se
está ejecutando con la misma carpeta de caché, iniciarlo de nuevo le pasa la
petición: abre la ventana de la cuenta o la trae al frente.
</translation>
    </message>
</context>
<context>
    <name>TDesktopNotifications</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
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
        <translation>Buscar en la página</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Could not open %1</source>
        <translation>No se ha podido abrir %1</translation>
    </message>
    <message>
        <source>%1 wants to use your camera. Allow it?</source>
        <translation>%1 quiere usar la cámara. ¿Lo permites?</translation>
    </message>
    <message>
        <source>%1 wants to use your microphone. Allow it?</source>
        <translation>%1 quiere usar el micrófono. ¿Lo permites?</translation>
    </message>
    <message>
        <source>%1 wants to use your camera and microphone. Allow it?</source>
        <translation>%1 quiere usar la cámara y el micrófono. ¿Lo permites?</translation>
    </message>
    <message>
        <source>%1 wants to share your screen. Allow it?</source>
        <translation>%1 quiere compartir tu pantalla. ¿Lo permites?</translation>
    </message>
    <message>
        <source>%1 wants to share your screen and its sound. Allow it?</source>
        <translation>%1 quiere compartir tu pantalla y su sonido. ¿Lo permites?</translation>
    </message>
    <message>
        <source>Cannot keep the sign-in: %1</source>
        <translation>No se puede conservar el inicio de sesión: %1</translation>
    </message>
    <message>
        <source>Printing failed</source>
        <translation>No se ha podido imprimir</translation>
    </message>
    <message>
        <source>Page loading</source>
        <translation>Carga de la página</translation>
    </message>
</context>
<context>
    <name>TNotificationBound</name>
    <message>
        <source>1 new notification</source>
        <translation>1 notificación nueva</translation>
    </message>
    <message numerus="yes">
        <source>%n new notifications</source>
        <translation>
            <numerusform>%n notificación nueva</numerusform>
            <numerusform>%n notificaciones nuevas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>&amp;Keep running in the background</source>
        <translation>&amp;Seguir ejecutándose en segundo plano</translation>
    </message>
    <message>
        <source>&amp;Start with the desktop</source>
        <translation>&amp;Iniciar con el escritorio</translation>
    </message>
    <message>
        <source>&amp;Do not disturb</source>
        <translation>&amp;No molestar</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>&amp;Colour scheme:</source>
        <translation>&amp;Esquema de colores:</translation>
    </message>
    <message>
        <source>The pages take a changed colour scheme at the next start.</source>
        <translation>Las páginas toman el nuevo esquema de colores en el próximo inicio.</translation>
    </message>
    <message>
        <source>&amp;Rest hidden applications after</source>
        <translation>Dejar en &amp;reposo las aplicaciones ocultas tras</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Minutes before a hidden application rests</source>
        <translation>Minutos antes de que una aplicación oculta quede en reposo</translation>
    </message>
</context>
<context>
    <name>TPrivateFolder</name>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 pertenece a otro usuario</translation>
    </message>
    <message>
        <source>%1 is a symbolic link</source>
        <translation>%1 es un enlace simbólico</translation>
    </message>
    <message>
        <source>%1 holds %2, which belongs to another user</source>
        <translation>%1 contiene %2, que pertenece a otro usuario</translation>
    </message>
    <message>
        <source>%1 is in %2, which other users may change</source>
        <translation>%1 está en %2, que otros usuarios pueden cambiar</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <translation>no se puede crear %1</translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation>no se puede crear %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 no es una carpeta</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>no se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>cannot make %1 private: %2</source>
        <translation>no se puede hacer privada %1: %2</translation>
    </message>
    <message>
        <source>cannot write in %1: %2</source>
        <translation>no se puede escribir en %1: %2</translation>
    </message>
</context>
<context>
    <name>TProxyDialog</name>
    <message>
        <source>The proxy %1 asks for a user name and password.</source>
        <translation>El proxy %1 pide un nombre de usuario y una contraseña.</translation>
    </message>
    <message>
        <source>It says: &quot;%1&quot;</source>
        <translation>Dice: «%1»</translation>
    </message>
    <message>
        <source>Proxy sign-in</source>
        <translation>Inicio de sesión en el proxy</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
</context>
<context>
    <name>TSecurityKey</name>
    <message>
        <source>the key did not answer in time.</source>
        <translation>la llave no ha respondido a tiempo.</translation>
    </message>
    <message>
        <source>this key is not registered with the site.</source>
        <translation>esta llave no está registrada en el sitio.</translation>
    </message>
    <message>
        <source>this key is already registered with the site.</source>
        <translation>esta llave ya está registrada en el sitio.</translation>
    </message>
    <message>
        <source>too many wrong PINs: remove the key and insert it again.</source>
        <translation>demasiados PIN incorrectos: retira la llave y vuelve a insertarla.</translation>
    </message>
    <message>
        <source>the key is locked after too many wrong PINs; it must be reset.</source>
        <translation>la llave se ha bloqueado tras demasiados PIN incorrectos; hay que restablecerla.</translation>
    </message>
    <message>
        <source>the key was removed while its PIN was entered.</source>
        <translation>se ha retirado la llave mientras se introducía su PIN.</translation>
    </message>
    <message>
        <source>this key cannot do what the site asks.</source>
        <translation>esta llave no puede hacer lo que pide el sitio.</translation>
    </message>
    <message>
        <source>the key has no room left.</source>
        <translation>a la llave no le queda espacio.</translation>
    </message>
    <message>
        <source>it was refused.</source>
        <translation>se ha rechazado.</translation>
    </message>
    <message>
        <source>the key reported an error.</source>
        <translation>la llave ha informado de un error.</translation>
    </message>
    <message>
        <source>The key&apos;s own check of the user is locked: enter its PIN.</source>
        <translation>La verificación del usuario propia de la llave está bloqueada: introduce su PIN.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>PIN incorrecto.</translation>
    </message>
    <message>
        <source>The PIN is too short.</source>
        <translation>El PIN es demasiado corto.</translation>
    </message>
    <message>
        <source>The PIN holds characters the key does not take.</source>
        <translation>El PIN contiene caracteres que la llave no admite.</translation>
    </message>
    <message>
        <source>The new PIN must differ from the current one.</source>
        <translation>El PIN nuevo debe ser distinto del actual.</translation>
    </message>
</context>
<context>
    <name>TSecurityKeyDialog</name>
    <message>
        <source>Security key - </source>
        <translation>Llave de seguridad - </translation>
    </message>
    <message>
        <source>The new PIN again</source>
        <translation>Repite el PIN nuevo</translation>
    </message>
    <message>
        <source>New PIN</source>
        <translation>PIN nuevo</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Choose the account to sign in to %1 with:</source>
        <translation>Elige la cuenta con la que iniciar sesión en %1:</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Enter your security key&apos;s PIN to sign in to %1.</source>
        <translation>Introduce el PIN de tu llave de seguridad para iniciar sesión en %1.</translation>
    </message>
    <message>
        <source>%1 needs your security key to have a PIN. Choose one of at least %2 characters.</source>
        <translation>%1 necesita que tu llave de seguridad tenga un PIN. Elige uno de al menos %2 caracteres.</translation>
    </message>
    <message>
        <source>Your security key&apos;s PIN must be changed to sign in to %1. Choose a new one of at least %2 characters.</source>
        <translation>Para iniciar sesión en %1 hay que cambiar el PIN de tu llave de seguridad. Elige uno nuevo de al menos %2 caracteres.</translation>
    </message>
    <message>
        <source>1 attempt left before the key locks.</source>
        <translation>Queda 1 intento antes de que la llave se bloquee.</translation>
    </message>
    <message numerus="yes">
        <source>%n attempts left before the key locks.</source>
        <translation>
            <numerusform>Queda %n intento antes de que la llave se bloquee.</numerusform>
            <numerusform>Quedan %n intentos antes de que la llave se bloquee.</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Touch your security key to sign in to %1.</source>
        <translation>Toca tu llave de seguridad para iniciar sesión en %1.</translation>
    </message>
    <message>
        <source>Signing in to %1 with your security key failed: %2</source>
        <translation>No se ha podido iniciar sesión en %1 con tu llave de seguridad: %2</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>TSideMenu</name>
    <message>
        <source>Applications</source>
        <translation>Aplicaciones</translation>
    </message>
</context>
<context>
    <name>TSingleInstance</name>
    <message>
        <source>The program already runs on %1, but does not answer.</source>
        <translation>El programa ya se está ejecutando en %1, pero no responde.</translation>
    </message>
</context>
<context>
    <name>TTray</name>
    <message>
        <source>TORVEN Postvane - %1 unread</source>
        <translation>TORVEN Postvane - %1 sin leer</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Default account</source>
        <translation>Cuenta predeterminada</translation>
    </message>
    <message>
        <source>%1: %2 unread</source>
        <translation>%1: %2 sin leer</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferencias…</translation>
    </message>
    <message>
        <source>TORVEN Postvane keeps running</source>
        <translation>TORVEN Postvane sigue en marcha</translation>
    </message>
    <message>
        <source>Its window is closed, and your notifications still come. Start TORVEN Postvane again, or choose this notification, to bring the window back.</source>
        <translation>Su ventana está cerrada y tus notificaciones siguen llegando. Vuelve a iniciar TORVEN Postvane, o elige esta notificación, para recuperar la ventana.</translation>
    </message>
</context>
<context>
    <name>TUserFolders</name>
    <message>
        <source>The folder for the program&apos;s data cannot be used: %1.</source>
        <translation>No se puede usar la carpeta de los datos del programa: %1.</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME names a folder</source>
        <translation>ni XDG_DATA_HOME ni HOME indican ninguna carpeta</translation>
    </message>
    <message>
        <source>cannot enter %1</source>
        <translation>no se puede entrar en %1</translation>
    </message>
</context>
<context>
    <name>TWebEngine</name>
    <message>
        <source>its helper process %1</source>
        <translation>su proceso auxiliar %1</translation>
    </message>
    <message>
        <source>its resources %1</source>
        <translation>sus recursos %1</translation>
    </message>
    <message>
        <source>The browser engine cannot start: %1 not found.</source>
        <translation>El motor del navegador no puede arrancar. No se encuentra: %1.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> ni </translation>
    </message>
</context>
</TS>
