// The page's own words, written in Japanese in the page. Once the game has chosen its language,
// which it does before its window takes its size, each text, title and label of the page that is
// one of them is shown in that language, as it is written then and as the page changes it later.
// The document's title is the game's window's.

// Without a prototype: a text such as "constructor" is none of them.
var pageWords = Object.create(null);
function pageWord(msgid) { pageWords[msgid] = msgid; }
pageWord('音: 入');
pageWord('音: 切');
pageWord('音を消す / Mute');
pageWord('全画面');
pageWord('全画面 / Full screen');
pageWord('my.dat を保存 / Download the save');
pageWord('my.dat を読み込む / Load a save');
// TRANSLATORS: the name box's, for a screen reader.
pageWord('名前');

// Not through ccall, which while the game sleeps gives a promise in place of the word.
function wordInGameLanguage(msgid) {
  var stack = stackSave();
  var size = lengthBytesUTF8(msgid) + 1;
  var id = stackAlloc(size);
  stringToUTF8(msgid, id, size);
  var word = UTF8ToString(Module._moss_page_word(id));
  stackRestore(stack);
  return word;
}

function showInGameLanguage(node) {
  if (node.nodeType === Node.TEXT_NODE) {
    var word = pageWords[node.data.trim()];
    if (word !== undefined && node.data.trim() !== word) node.data = word;
    return;
  }
  if (node.nodeType !== Node.ELEMENT_NODE) return;
  ['title', 'aria-label'].forEach(function (name) {
    var word = pageWords[node.getAttribute(name)];
    if (word !== undefined && node.getAttribute(name) !== word) node.setAttribute(name, word);
  });
  node.childNodes.forEach(showInGameLanguage);
}

new MutationObserver(function (changes, observer) {
  observer.disconnect();
  Object.keys(pageWords).forEach(function (msgid) {
    pageWords[msgid] = wordInGameLanguage(msgid);
  });
  showInGameLanguage(document.body);
  new MutationObserver(function (changes) {
    changes.forEach(function (change) {
      if (change.type === 'childList') change.addedNodes.forEach(showInGameLanguage);
      else showInGameLanguage(change.target);
    });
  }).observe(document.body, { subtree: true, childList: true, characterData: true,
    attributes: true, attributeFilter: ['title', 'aria-label'] });
}).observe(Module.canvas, { attributes: true, attributeFilter: ['width'] });
