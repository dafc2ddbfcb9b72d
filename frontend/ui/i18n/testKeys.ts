// Every interface text key, group by group in dictionary order: the dictionaries are checked against this
// list rather than against each other, so a key dropped or misspelt in all three still shows.

export const TRANSLATION_KEYS: readonly string[] = Object.freeze([
  // app (1)
  'app.name',
  // doc (1)
  'doc.untitled',
  // toolbar (19)
  'toolbar.new', 'toolbar.open', 'toolbar.save', 'toolbar.export', 'toolbar.preview', 'toolbar.undo',
  'toolbar.undoHistory', 'toolbar.redo', 'toolbar.zoomIn', 'toolbar.zoomOut', 'toolbar.zoom',
  'toolbar.zoomFitWidth', 'toolbar.zoomReset', 'toolbar.about', 'toolbar.help', 'toolbar.theme', 'toolbar.locale',
  'toolbar.library', 'toolbar.more',
  // export (3)
  'export.cvn', 'export.cvnNoData', 'export.cvnNoData.hint',
  // theme (3)
  'theme.light', 'theme.dark', 'theme.system',
  // locale (3)
  'locale.nl', 'locale.fr', 'locale.en',
  // tabs (4)
  'tabs.toolbox', 'tabs.structure', 'tabs.layers', 'tabs.data',
  // shell (5)
  'shell.collapseLeft', 'shell.collapseRight', 'shell.expandLeft', 'shell.expandRight', 'shell.resizePanel',
  // toolbox (12)
  'toolbox.text', 'toolbox.image', 'toolbox.barcode', 'toolbox.line', 'toolbox.shape', 'toolbox.chart', 'toolbox.addText',
  'toolbox.addImage', 'toolbox.addBarcode', 'toolbox.addLine', 'toolbox.addShape', 'toolbox.addChart',
  // bandType (7)
  'bandType.report-header', 'bandType.page-header', 'bandType.group-header', 'bandType.detail',
  'bandType.group-footer', 'bandType.page-footer', 'bandType.report-footer',
  // tree (3)
  'tree.empty', 'tree.addGroup', 'tree.band',
  // group (12)
  'group.label', 'group.by', 'group.byField', 'group.moveOut', 'group.moveIn', 'group.unpaired', 'group.repair', 'group.sort', 'group.sort.none', 'group.sort.asc', 'group.sort.desc', 'group.pickField',
  // layers (9)
  'layers.empty', 'layers.mode.band', 'layers.mode.document', 'layers.search', 'layers.search.empty',
  'layers.visible', 'layers.locked', 'layers.toggleVisible', 'layers.toggleLock',
  // data (34)
  'data.empty', 'data.bindHint', 'data.boundTo', 'data.unbind', 'data.manage', 'data.managerTitle',
  'data.tab.sources', 'data.tab.relations', 'data.tab.parameters', 'data.tab.expressions', 'data.addSource',
  'data.importSource', 'data.removeDataset', 'data.editSource', 'data.refreshSource', 'data.lastFetched',
  'data.cached', 'data.truncated', 'data.refreshPage', 'data.emptyDatasets', 'data.datasetRows.one',
  'data.datasetRows.many', 'data.addField', 'data.removeField', 'data.addRow', 'data.removeRow',
  'data.gridReadonly', 'data.fieldName', 'data.fieldType', 'data.formulas', 'data.formulasHint',
  'data.chipDragHint', 'data.typeLost', 'data.exportCsv',
  // fieldtype (4)
  'fieldtype.string', 'fieldtype.number', 'fieldtype.date', 'fieldtype.boolean',
  // dskind (5)
  'dskind.csv', 'dskind.json', 'dskind.rest', 'dskind.manual', 'dskind.sql',
  // import (20)
  'import.title', 'import.kind', 'import.clearFile', 'import.csv', 'import.json', 'import.manual',
  'import.manualHint', 'import.dropzone', 'import.file', 'import.fileHint', 'import.paste', 'import.name',
  'import.delimiter', 'import.delimiter.auto', 'import.delimiter.tab', 'import.numberFormat', 'import.lost', 'import.rootPath', 'import.rootPathExample',
  'import.apply',
  // wizard (37)
  'wizard.title', 'wizard.editSource', 'wizard.step.url', 'wizard.step.auth', 'wizard.step.preview',
  'wizard.step.mapping', 'wizard.step.save', 'wizard.baseUrl', 'wizard.urlExample', 'wizard.urlInvalid',
  'wizard.rootPath', 'wizard.rootPathExample', 'wizard.paging', 'wizard.paging.none', 'wizard.paging.offset',
  'wizard.paging.page', 'wizard.authMode', 'wizard.auth.none', 'wizard.auth.basic', 'wizard.auth.bearer',
  'wizard.auth.header', 'wizard.credential', 'wizard.credentialHint', 'wizard.credentialReenter',
  'wizard.authHeaderName', 'wizard.fieldFilter', 'wizard.headerNameExample', 'wizard.back', 'wizard.next',
  'wizard.previewing', 'wizard.previewFields', 'wizard.previewRows.one', 'wizard.previewRows.many',
  'wizard.mappingSchema', 'wizard.name', 'wizard.nameExample', 'wizard.save',
  // relations (7)
  'relations.add', 'relations.none', 'relations.parent', 'relations.child', 'relations.parentKey',
  'relations.childKey', 'relations.remove',
  // params (13)
  'params.add', 'params.none', 'params.name', 'params.label', 'params.type', 'params.default', 'params.required',
  'params.remove', 'params.nameHint', 'params.renderTitle', 'params.renderIntro', 'params.apply', 'params.cancel',
  // dnd (2)
  'dnd.hint', 'dnd.fieldTemplateHint',
  // expr (41)
  'expr.treeDragHint', 'expr.open', 'expr.glyphActive', 'expr.dialogTitle', 'expr.formulaTitle', 'expr.search',
  'expr.section.datasets', 'expr.section.expressions', 'expr.section.params', 'expr.section.constants',
  'expr.section.functions', 'expr.section.operators', 'expr.group.math', 'expr.group.text', 'expr.group.date',
  'expr.group.logic', 'expr.group.aggregate', 'expr.rows.one', 'expr.rows.many', 'expr.insertHint',
  'expr.validateOk', 'expr.validateError', 'expr.unterminated', 'expr.result', 'expr.noData', 'expr.sentinel.name',
  'expr.sentinel.syntax', 'expr.sentinel.type', 'expr.sentinel.div0', 'expr.sentinel.value', 'expr.sentinel.cycle',
  'expr.apply', 'expr.cancel', 'expr.autocomplete.label', 'expr.conditionTitle', 'expr.resultTrue',
  'expr.resultFalse', 'expr.textField', 'expr.type.null', 'expr.const.PAGENUM', 'expr.const.PAGECOUNT',
  // exprs (9)
  'exprs.none', 'exprs.name', 'exprs.nameHint', 'exprs.add', 'exprs.edit', 'exprs.remove', 'exprs.rename',
  'exprs.statusOk', 'exprs.statusError',
  // canvas (6)
  'canvas.imagePlaceholder', 'canvas.bandResize', 'canvas.rowPreview', 'canvas.loading', 'canvas.emptyText', 'canvas.bindingUnused',
  // aria (1)
  'aria.canvas',
  // inspector (103)
  'inspector.noSelection', 'inspector.document', 'inspector.name', 'inspector.x', 'inspector.y', 'inspector.w',
  'inspector.h', 'inspector.xName', 'inspector.yName', 'inspector.wName', 'inspector.hName', 'inspector.visible', 'inspector.locked', 'inspector.editorError', 'inspector.height',
  'inspector.keepTogether', 'inspector.pageBreakBefore', 'inspector.pageBreakAfter', 'inspector.text',
  'inspector.wrap', 'inspector.canGrow', 'inspector.value', 'inspector.symbology', 'inspector.showText',
  'inspector.fit', 'inspector.thickness', 'inspector.shape', 'inspector.rect', 'inspector.ellipse',
  'inspector.fill', 'inspector.stroke', 'inspector.strokeWidth', 'inspector.radius', 'inspector.fontFamily',
  'inspector.fontSize', 'inspector.bold', 'inspector.italic', 'inspector.underline', 'inspector.color',
  'inspector.background', 'inspector.borderColor', 'inspector.colorInherited', 'inspector.colorInvalid',
  'inspector.colorReset', 'inspector.colorPalette', 'inspector.colorRecent', 'inspector.colorEyedropper',
  'inspector.contrastLow', 'inspector.halign', 'inspector.valign', 'inspector.borderWidth',
  'inspector.borderRadius', 'inspector.padding', 'inspector.lineHeight', 'inspector.binding', 'inspector.bindingOverridden', 'inspector.asset', 'inspector.assetUpload', 'inspector.style',
  'inspector.selection', 'inspector.selectionCount', 'inspector.align', 'inspector.distribute',
  'inspector.align.left', 'inspector.align.hcenter', 'inspector.align.right', 'inspector.align.top',
  'inspector.align.vcenter', 'inspector.align.bottom', 'inspector.distribute.horizontal',
  'inspector.distribute.vertical', 'inspector.sameSize', 'inspector.sameWidth', 'inspector.sameHeight',
  'inspector.batchFlags', 'inspector.batchShow', 'inspector.batchHide', 'inspector.batchLock',
  'inspector.batchUnlock', 'inspector.pageFormat', 'inspector.orientation', 'inspector.portrait',
  'inspector.landscape', 'inspector.widthMm', 'inspector.heightMm', 'inspector.marginTop', 'inspector.marginRight',
  'inspector.marginBottom', 'inspector.marginLeft', 'inspector.watermark', 'inspector.watermarkText',
  'inspector.watermarkFont', 'inspector.watermarkSize', 'inspector.watermarkBold', 'inspector.watermarkItalic',
  'inspector.watermarkColor', 'inspector.watermarkOpacity', 'inspector.watermarkRotation',
  'inspector.watermarkPlacement', 'inspector.watermarkBehind', 'inspector.watermarkFront', 'inspector.locale', 'inspector.locale.none',
  // ctxmenu (13)
  'ctxmenu.canvas.paste', 'ctxmenu.canvas.selectAll', 'ctxmenu.element.duplicate', 'ctxmenu.element.delete',
  'ctxmenu.element.forward', 'ctxmenu.element.backward', 'ctxmenu.element.front', 'ctxmenu.element.back',
  'ctxmenu.element.lock', 'ctxmenu.band.remove', 'ctxmenu.band.removeGroup', 'ctxmenu.band.hide',
  'ctxmenu.band.show',
  // band (4)
  'band.printWhen', 'band.printWhenHint', 'band.printWhenOff', 'band.heightHint',
  // halign (3)
  'halign.left', 'halign.center', 'halign.right',
  // valign (3)
  'valign.top', 'valign.middle', 'valign.bottom',
  // statusbar (12)
  'statusbar.dirty', 'statusbar.cursor', 'statusbar.pageSize', 'statusbar.pageCustom', 'statusbar.portrait',
  'statusbar.landscape', 'statusbar.unit', 'statusbar.saving', 'statusbar.saved', 'statusbar.saveFailed',
  'statusbar.selected', 'statusbar.saveHint',
  // library (33)
  'library.title', 'library.intro', 'library.search', 'library.new', 'library.import', 'library.empty',
  'library.emptyNew', 'library.emptyImport', 'library.copyName', 'library.deleted', 'library.undo',
  'library.corrupt', 'library.pages', 'library.pages.one', 'library.rename', 'library.rename.ok', 'library.rename.cancel',
  'library.duplicate', 'library.delete', 'library.saveAsTemplate', 'library.tpl.import', 'library.exportTemplate',
  'library.tab.reports', 'library.tab.templates', 'library.userTemplates', 'library.sort', 'library.sort.recent',
  'library.sort.name', 'library.close', 'library.starter.builtin', 'library.noMatch', 'library.filter.format', 'library.notCorvana',
  // pwa (4)
  'pwa.updateTitle', 'pwa.updateBody', 'pwa.updateReload', 'pwa.updateLater',
  // preview (12)
  'preview.title', 'preview.close', 'preview.print', 'preview.pdf', 'preview.excel', 'preview.excelReport', 'preview.zoomIn',
  'preview.zoomOut', 'preview.zoomReset', 'preview.loading', 'preview.renderError', 'preview.pageOf',
  // viewer (13)
  'viewer.title', 'viewer.loading', 'viewer.noReport', 'viewer.noReportHint', 'viewer.error.shell',
  'viewer.error.report', 'viewer.error.reports', 'viewer.error.datasetsByRef', 'viewer.retry', 'viewer.params',
  'viewer.pdf', 'viewer.picker.title', 'viewer.picker.empty',
  // locked (7)
  'locked.loading', 'locked.error.shell', 'locked.error.report', 'locked.error.mode', 'locked.error.datasetsByRef',
  'locked.retry', 'locked.dataReadOnly',
  // template (10)
  'template.title', 'template.invoice', 'template.label', 'template.overview', 'template.invoiceExtended',
  'template.salesAnalysis', 'template.shippingLabel', 'template.eventBadge', 'template.shelfTag', 'template.dashboard',
  // about (5)
  'about.title', 'about.version', 'about.blurb', 'about.licence', 'about.libraries',
  // feedback (28)
  'feedback.saved', 'feedback.saveFailed', 'feedback.newDoc', 'feedback.bound', 'feedback.bindNeedSelection',
  'feedback.datasetAdded', 'feedback.datasetRefreshed', 'feedback.relationAdded', 'feedback.parameterAdded',
  'feedback.datasetRemoved', 'feedback.datasetRemovedInUse', 'feedback.relationRemoved',
  'feedback.parameterRemoved', 'feedback.formulaAdded', 'feedback.formulaRemoved', 'feedback.cvnDownloaded',
  'feedback.cvnOpened', 'feedback.excelExported', 'feedback.pdfExported', 'feedback.pdfFailed', 'feedback.pdfSaved',
  'feedback.templateOpened', 'feedback.templateSaved', 'feedback.templateImported', 'feedback.templateExported',
  'feedback.bandRemoved', 'feedback.fileSaved', 'feedback.pastedWithout',
  // history (38)
  'history.move', 'history.resize', 'history.addElement', 'history.addBand', 'history.addGroup',
  'history.updateGroup', 'history.repairGroup', 'history.bandHeight', 'history.bandPrintWhen',
  'history.removeElement', 'history.removeBand', 'history.removeGroup', 'history.zorder', 'history.duplicate',
  'history.paste', 'history.align', 'history.distribute', 'history.scaleSelection', 'history.sameSize',
  'history.batchUpdate', 'history.style', 'history.assetAdd', 'history.datasetAdd', 'history.datasetUpdate',
  'history.datasetRefresh', 'history.datasetRemove', 'history.datasetRemoveField', 'history.fieldType', 'history.parameterAdd',
  'history.parameterUpdate', 'history.parameterRemove', 'history.relationAdd', 'history.relationRemove',
  'history.expressionAdd', 'history.expressionUpdate', 'history.expressionRemove', 'history.expressionRename',
  'history.flyoutTitle',
  // asset (1)
  'asset.tooLarge',
  // rules (20)
  'rules.section', 'rules.sectionHint', 'rules.add', 'rules.when', 'rules.style', 'rules.styleEmpty',
  'rules.exampleRow', 'rules.exampleRowOf', 'rules.undecided', 'rules.aggregatesHint', 'rules.row.win',
  'rules.row.noMatch', 'rules.marked', 'rules.dialogTitle', 'rules.override', 'rules.apply', 'rules.cancel',
  'rules.remove', 'rules.up', 'rules.down',
  // help (21)
  'help.title', 'help.section.syntax', 'help.section.functions', 'help.section.operators',
  'help.section.sentinels', 'help.section.shortcuts', 'help.syntax.intro', 'help.syntax.close',
  'help.aggregateDetail', 'help.shortcuts.combo', 'help.shortcuts.action', 'help.treeRoute',
  'help.action.selectAll', 'help.action.copy', 'help.action.cut', 'help.action.paste', 'help.action.nudge', 'help.action.deselect',
  'help.syntax.literals', 'help.syntax.templates', 'help.syntax.aggregates',
  // fn (31)
  'fn.min', 'fn.max', 'fn.abs', 'fn.round', 'fn.floor', 'fn.ceil', 'fn.len', 'fn.upper', 'fn.lower', 'fn.trim', 'fn.left', 'fn.right', 'fn.contains', 'fn.replace', 'fn.formatNumber', 'fn.formatDate', 'fn.if', 'fn.LOOKUP', 'fn.today', 'fn.now', 'fn.SUM', 'fn.MIN', 'fn.MAX', 'fn.AVG', 'fn.COUNT', 'fn.RSUM', 'fn.RCOUNT', 'fn.RAVG', 'fn.REPORT_SUM', 'fn.REPORT_AVG', 'fn.REPORT_COUNT',
  // error (36)
  'error.missing-band', 'error.missing-element', 'error.missing-dataset', 'error.missing-style',
  'error.style-in-use', 'error.duplicate-id', 'error.duplicate-name', 'error.unknown-field',
  'error.missing-parameter', 'error.missing-relation', 'error.missing-expression', 'error.expression-in-use',
  'error.singleton-band', 'error.core-band', 'error.invalid-csv', 'error.invalid-json', 'error.invalid-args',
  'error.band-content', 'error.unknown-command', 'error.no-document', 'error.data-locked',
  'error.storage-unavailable', 'error.storage-failed', 'error.network', 'error.http', 'error.invalid-config',
  'error.invalid-response', 'error.not-an-object', 'error.schema', 'error.newer-version', 'error.missing-step',
  'error.legacy-unsupported', 'error.no-doc-json', 'error.bad-json', 'error.too-large', 'error.doc',
  // sql (24)
  'sql.source', 'sql.title', 'sql.connection', 'sql.addConnection', 'sql.connectionName', 'sql.kind.sqlite',
  'sql.kind.postgres', 'sql.path', 'sql.host', 'sql.port', 'sql.database', 'sql.user', 'sql.password',
  'sql.sslmode', 'sql.passwordHint', 'sql.saveConnection', 'sql.query', 'sql.queryHint', 'sql.parameters',
  'sql.preview', 'sql.running', 'sql.more', 'sql.note', 'sql.missingConnection',
  // chartEdit (51)
  'chartEdit.history', 'chartEdit.type', 'chartEdit.type.bar', 'chartEdit.type.line', 'chartEdit.type.area',
  'chartEdit.type.pie', 'chartEdit.type.doughnut', 'chartEdit.orientation', 'chartEdit.orientation.vertical',
  'chartEdit.orientation.horizontal', 'chartEdit.stacked', 'chartEdit.markers', 'chartEdit.data',
  'chartEdit.dataset', 'chartEdit.datasetOfBand', 'chartEdit.category', 'chartEdit.series', 'chartEdit.seriesN',
  'chartEdit.noSeries', 'chartEdit.value', 'chartEdit.aggregate', 'chartEdit.aggregate.sum',
  'chartEdit.aggregate.avg', 'chartEdit.aggregate.count', 'chartEdit.aggregate.min', 'chartEdit.aggregate.max',
  'chartEdit.label', 'chartEdit.colour', 'chartEdit.addSeries', 'chartEdit.removeSeries', 'chartEdit.up',
  'chartEdit.down', 'chartEdit.sort', 'chartEdit.sort.none', 'chartEdit.sort.category', 'chartEdit.sort.value',
  'chartEdit.topN', 'chartEdit.topNHint', 'chartEdit.look', 'chartEdit.title', 'chartEdit.legend',
  'chartEdit.legend.none', 'chartEdit.legend.top', 'chartEdit.legend.bottom', 'chartEdit.legend.right',
  'chartEdit.xTitle', 'chartEdit.yTitle', 'chartEdit.gridlines', 'chartEdit.valueLabels', 'chartEdit.decimals',
  'chartEdit.decimalsAuto',
  // chart (2)
  'chart.noData', 'chart.other',
]);
