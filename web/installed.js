// What makes the page an installable app: the worker that keeps its files for offline use, and
// the games the browser hands over when the app is opened on a .GAM file from the desktop.
'use strict';

if ('serviceWorker' in navigator) {
  // The worker's own file is always asked of the server, so that a new version is seen at once.
  navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).catch((error) => {
    console.warn('nuvask: the page will not work offline: ' + error);
  });
}

// The editor's entry for a game by name and bytes, once the editor runs.
function nuvaskEditorReady() {
  return new Promise((ready) => {
    const look = () => {
      const module = typeof qtLoader !== 'undefined' && qtLoader.module();
      if (module && module.nuvaskOpenDroppedFile)
        ready(module);
      else
        setTimeout(look, 100);
    };
    look();
  });
}

// Files launched with the app open one after the other, each as File > Open opens it.
async function nuvaskOpenLaunched(handles) {
  const module = await nuvaskEditorReady();
  for (const handle of handles) {
    const file = await handle.getFile();
    module.nuvaskOpenDroppedFile(file.name, new Uint8Array(await file.arrayBuffer()));
  }
}

if ('launchQueue' in window) {
  window.launchQueue.setConsumer((launch) => {
    if (launch.files && launch.files.length)
      nuvaskOpenLaunched(launch.files);
  });
}
