// What catalan_families' page does beyond program_page.js, which the build
// puts before it in the one script that every page loads: the program's
// command line comes from the page's two forms, through the page's address
// (catalan_families.html?factors=5, or ?from=dyck_path&value=UUDD), and
// what it says on standard error (why a value is refused) is shown with its
// output.
(function () {
  'use strict';

  var body = document.body;
  if (body.dataset.program !== 'catalan_families') return;
  var Module = window.Module;
  var output = document.getElementById('output');
  var status = document.getElementById('status');
  if (!Module || !output) return;  // program_page.js has already said why

  // The transcript of 10 factors is 1.1 MB; the program's 20 would be
  // more than a browser holds.
  var MOST_FACTORS = 10;

  var query = new URLSearchParams(location.search);
  var factorsField = document.getElementById('factors');
  var familyField = document.getElementById('family');
  var valueField = document.getElementById('value');
  var args;
  if (query.has('from')) {
    familyField.value = query.get('from');
    valueField.value = query.get('value') || '';
    args = ['--from', query.get('from'), query.get('value') || ''];
  } else {
    var factors = query.get('factors') || factorsField.value;
    factorsField.value = factors;
    args = ['--factors', factors];
    if (Number(factors) > MOST_FACTORS) {
      Module.noInitialRun = true;
      body.dataset.state = 'failed';
      status.textContent = 'This page lists up to ' + MOST_FACTORS + ' factors; catalan_families on Linux or ' +
                           'Windows takes up to 20.';
      return;
    }
  }
  Module.arguments = args;
  Module.printErr = function (text) { output.textContent += text + '\n'; };
})();
