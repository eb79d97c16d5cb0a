// SPDX-License-Identifier: MIT
// The page's half of IndexedDbStore: the player's store in the browser's IndexedDB, read in full
// before main() runs (the game reads its store synchronously) and written in the background.
// Each item is an escaped key and its typed value as StoreItemText writes them. Every change is
// committed in the next task, strictly durable, so a win is on disk long before a phone can kill
// the page; the page being hidden, left or frozen commits whatever is still waiting. A commit the
// browser refuses (a full disk) keeps its changes and is tried again with a growing pause, so
// saving resumes by itself once there is room.
var chromaliftStore = (function () {
  var DATABASE = "chromalift";
  var TABLE = "store";
  // Where the store lived before: localStorage items under this prefix, moved over once.
  var OLD_PREFIX = "chromalift.store.";
  var OPEN_PATIENCE_MS = 5000;
  var FIRST_RETRY_MS = 500;
  var LAST_RETRY_MS = 8000;

  var db = null;
  var text = null;  // every item as "key\tvalue\n" lines once read; null when unreadable
  var pending = new Map();  // key -> value, or null for a removal
  var clearFirst = false;  // a removal of everything comes before the pending changes
  var writing = false;
  var timer = null;
  var retryMs = 0;
  var refused = null;  // called with true (no room) or false, at each refused commit

  function oldItems() {
    var items = [];
    try {
      var storage = window.localStorage;
      for (var k = 0; k < storage.length; ++k) {
        var name = storage.key(k);
        if (name !== null && name.indexOf(OLD_PREFIX) === 0)
          items.push([name, storage.getItem(name)]);
      }
    } catch (e) {
      // A page that may not use localStorage has nothing to move.
    }
    return items;
  }

  function forgetOldItems(items) {
    try {
      items.forEach(function (item) { window.localStorage.removeItem(item[0]); });
    } catch (e) {
    }
  }

  function open() {
    return new Promise(function (resolve) {
      var settled = false;
      function done(value) {
        if (settled) return;
        settled = true;
        resolve(value);
      }
      // A browser that never answers (another tab blocking an upgrade) leaves the game playing
      // without saving rather than not starting.
      setTimeout(function () { done(false); }, OPEN_PATIENCE_MS);
      var request;
      try {
        request = window.indexedDB.open(DATABASE, 1);
      } catch (e) {
        done(false);
        return;
      }
      var moved = [];
      request.onupgradeneeded = function () {
        var table = request.result.createObjectStore(TABLE);
        // The first open moves a store kept in localStorage over, in the same transaction.
        moved = oldItems();
        moved.forEach(function (item) {
          table.put(item[1], item[0].substring(OLD_PREFIX.length));
        });
      };
      request.onerror = function () { done(false); };
      request.onblocked = function () { done(false); };
      request.onsuccess = function () {
        db = request.result;
        db.onclose = function () { db = null; };
        db.onversionchange = function () { db.close(); db = null; };
        read().then(function (ok) {
          // Moved items are removed only once the database holds them.
          if (ok) forgetOldItems(moved.length ? moved : oldItems());
          done(ok);
        });
      };
    });
  }

  function read() {
    return new Promise(function (resolve) {
      try {
        var lines = "";
        var cursor = db.transaction(TABLE, "readonly").objectStore(TABLE).openCursor();
        cursor.onsuccess = function () {
          var at = cursor.result;
          if (!at) {
            text = lines;
            resolve(true);
            return;
          }
          if (typeof at.key === "string" && typeof at.value === "string")
            lines += at.key + "\t" + at.value + "\n";
          at.continue();
        };
        cursor.onerror = function () { resolve(false); };
      } catch (e) {
        resolve(false);
      }
    });
  }

  function usable() {
    try {
      return typeof window !== "undefined" && !!window.indexedDB;
    } catch (e) {
      return false;  // a page that may not keep data can throw at the mere look
    }
  }
  var opened = usable() ? open() : Promise.resolve(false);

  function reopen() {
    return new Promise(function (resolve) {
      try {
        var request = window.indexedDB.open(DATABASE, 1);
        request.onsuccess = function () {
          db = request.result;
          db.onclose = function () { db = null; };
          resolve(true);
        };
        request.onerror = function () { resolve(false); };
        request.onblocked = function () { resolve(false); };
      } catch (e) {
        resolve(false);
      }
    });
  }

  function schedule(ms) {
    if (timer !== null) return;
    timer = setTimeout(function () {
      timer = null;
      commit();
    }, ms);
  }

  function failed(batch, cleared, full) {
    writing = false;
    // Changes made since this commit began are newer: keep them, and what a later removal of
    // everything has dropped stays dropped.
    if (!clearFirst) {
      if (cleared) clearFirst = true;
      batch.forEach(function (value, key) {
        if (!pending.has(key)) pending.set(key, value);
      });
    }
    retryMs = retryMs ? Math.min(retryMs * 2, LAST_RETRY_MS) : FIRST_RETRY_MS;
    if (refused) refused(full);
    schedule(retryMs);
  }

  function commit() {
    if (writing || text === null || (pending.size === 0 && !clearFirst)) return;
    if (!db) {
      writing = true;
      reopen().then(function (ok) {
        writing = false;
        if (ok) {
          commit();
        } else {
          retryMs = retryMs ? Math.min(retryMs * 2, LAST_RETRY_MS) : FIRST_RETRY_MS;
          schedule(retryMs);
        }
      });
      return;
    }
    var batch = pending;
    var cleared = clearFirst;
    pending = new Map();
    clearFirst = false;
    writing = true;
    var transaction;
    try {
      transaction = db.transaction(TABLE, "readwrite", { durability: "strict" });
      var table = transaction.objectStore(TABLE);
      if (cleared) table.clear();
      batch.forEach(function (value, key) {
        if (value === null) {
          table.delete(key);
        } else {
          table.put(value, key);
        }
      });
    } catch (e) {
      if (transaction) {
        try { transaction.abort(); } catch (ignored) {}
      }
      failed(batch, cleared, e && e.name === "QuotaExceededError");
      return;
    }
    transaction.oncomplete = function () {
      writing = false;
      retryMs = 0;
      if (timer !== null) {
        clearTimeout(timer);
        timer = null;
      }
      if (pending.size > 0 || clearFirst) schedule(0);
    };
    transaction.onabort = function () {
      var error = transaction.error;
      failed(batch, cleared, !!error && error.name === "QuotaExceededError");
    };
  }

  // Whatever waits is committed now: the page may be killed without another word.
  function commitNow() {
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
    commit();
  }
  // What the game keeps at the last moment (the level in progress) is written first.
  var leavingHooks = [];
  function leaving() {
    leavingHooks.forEach(function (hook) {
      try { hook(); } catch (e) { console.warn("chromalift: " + e); }
    });
    commitNow();
  }
  if (typeof document !== "undefined") {
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") leaving();
    });
    document.addEventListener("freeze", leaving);
    window.addEventListener("pagehide", leaving);
  }

  return {
    opened: opened,
    // Every item as "key\tvalue\n" lines, or null when the database cannot be used.
    text: function () { return text; },
    set: function (key, value) {
      pending.set(key, value);
      if (!retryMs) schedule(0);
    },
    remove: function (key) {
      pending.set(key, null);
      if (!retryMs) schedule(0);
    },
    removeAll: function () {
      pending = new Map();
      clearFirst = true;
      if (!retryMs) schedule(0);
    },
    commitNow: commitNow,
    // Runs hook when the page is hidden, left or frozen, before what waits is committed.
    beforeLeaving: function (hook) { leavingHooks.push(hook); },
    // True once nothing waits to be written (for the page's tests).
    settled: function () { return !writing && pending.size === 0 && !clearFirst; },
    onRefused: function (hook) { refused = hook; },
    // Asks the browser not to evict the store when space runs short.
    keep: function () {
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function () {});
      }
    }
  };
})();
Module["chromaliftStore"] = chromaliftStore;
Module["preRun"] = [].concat(Module["preRun"] || [], [function () {
  addRunDependency("chromalift-store");
  chromaliftStore.opened.then(function () { removeRunDependency("chromalift-store"); });
}]);
